#pragma once

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <QTextImageFormat>
#include <QVariant>

namespace RtfReader {

// Where a parsed RTF document goes: document information (kept here; no destination of this
// reader fills it) and the content and formatting calls of the document destination.
class AbstractRtfOutput
{
public:
    struct FontEntry
    {
        int family = 0;
        int charset = 0;
        QString name;
    };
    struct StyleEntry
    {
        QString name;
        int basedOn = 0;
        int next = 0;
        int layoutDirection = 0;
        int alignment = 0;
        int indent = 0;
    };

    AbstractRtfOutput() = default;
    virtual ~AbstractRtfOutput() = default;
    AbstractRtfOutput(const AbstractRtfOutput&) = delete;
    AbstractRtfOutput& operator=(const AbstractRtfOutput&) = delete;

    virtual QString title() const { return m_title; }
    virtual void setTitle(const QString& v) { m_title = v; }
    virtual QString subject() const { return m_subject; }
    virtual void setSubject(const QString& v) { m_subject = v; }
    virtual QString author() const { return m_author; }
    virtual void setAuthor(const QString& v) { m_author = v; }
    virtual QString manager() const { return m_manager; }
    virtual void setManager(const QString& v) { m_manager = v; }
    virtual QString company() const { return m_company; }
    virtual void setCompany(const QString& v) { m_company = v; }
    virtual QString operatorName() const { return m_operator; }
    virtual void setOperatorName(const QString& v) { m_operator = v; }
    virtual QString category() const { return m_category; }
    virtual void setCategory(const QString& v) { m_category = v; }
    virtual QString keywords() const { return m_keywords; }
    virtual void setKeywords(const QString& v) { m_keywords = v; }
    virtual QString comment() const { return m_comment; }
    virtual void setComment(const QString& v) { m_comment = v; }
    virtual QString documentComment() const { return m_docComment; }
    virtual void setDocumentComment(const QString& v) { m_docComment = v; }
    virtual QString hLinkBase() const { return m_hLinkBase; }
    virtual void setHLinkBase(const QString& v) { m_hLinkBase = v; }
    virtual QString generator() const { return m_generator; }
    virtual void setGenerator(const QString& v) { m_generator = v; }
    virtual QDateTime created() const { return m_created; }
    virtual void setCreated(const QDateTime& v) { m_created = v; }
    virtual QDateTime revised() const { return m_revised; }
    virtual void setRevised(const QDateTime& v) { m_revised = v; }
    virtual QDateTime printed() const { return m_printed; }
    virtual void setPrinted(const QDateTime& v) { m_printed = v; }
    virtual int versionNumber() const { return m_version; }
    virtual void setVersionNumber(int v) { m_version = v; }
    virtual int internalVersion() const { return m_internalVersion; }
    virtual void setInternalVersion(int v) { m_internalVersion = v; }
    virtual int editingMinutes() const { return m_editingMinutes; }
    virtual void setEditingMinutes(int v) { m_editingMinutes = v; }
    virtual int numberOfPages() const { return m_pages; }
    virtual void setNumberOfPages(int v) { m_pages = v; }
    virtual int numberOfWords() const { return m_words; }
    virtual void setNumberOfWords(int v) { m_words = v; }
    virtual int numberOfCharacters() const { return m_characters; }
    virtual void setNumberOfCharacters(int v) { m_characters = v; }
    virtual int numberOfCharactersWithSpaces() const { return m_charactersWithSpaces; }
    virtual void setNumberOfCharactersWithSpaces(int v) { m_charactersWithSpaces = v; }

    virtual void addText(const QString& text) = 0;
    virtual void addParagraph() = 0;
    virtual void addTab() = 0;
    virtual void addLeftQuote() = 0;
    virtual void addRightQuote() = 0;
    virtual void addLeftDoubleQuote() = 0;
    virtual void addRightDoubleQuote() = 0;
    virtual void addEnDash() = 0;
    virtual void addEmDash() = 0;
    virtual void addEnSpace() = 0;
    virtual void addEmSpace() = 0;
    virtual void addBullet() = 0;
    virtual void resetParagraph() = 0;
    virtual void alignLeft() = 0;
    virtual void alignCenter() = 0;
    virtual void alignJustify() = 0;
    virtual void alignRight() = 0;
    virtual void setFirstLineIndent(int twips) = 0;
    virtual void setLeftMargin(int twips) = 0;
    virtual void setRightMargin(int twips) = 0;
    virtual void setItalic(bool on) = 0;
    virtual void setBold(bool on) = 0;
    virtual void setUnderline(bool on) = 0;
    virtual void setPointSize(int points) = 0;
    virtual void setSuperscript() = 0;
    virtual void setSubscript() = 0;
    virtual void setTextColour(int colourIndex) = 0;
    virtual void setHighlightColour(int colourIndex) = 0;
    virtual void setParagraphBackground(int colourIndex) = 0;
    virtual void selectFont(int fontNumber) = 0;
    virtual void setDefaultFont(int fontNumber) = 0;
    virtual void setLeftToRight() = 0;
    virtual void setRightToLeft() = 0;
    virtual void resetCharacter() = 0;
    virtual void addImage(const QImage& image, const QTextImageFormat& format) = 0;
    virtual void setPageHeight(int twips) = 0;
    virtual void setPageWidth(int twips) = 0;
    virtual void setSpaceBefore(int twips) = 0;
    virtual void setSpaceAfter(int twips) = 0;
    virtual void addColour(const QColor& colour) = 0;
    virtual void addFont(int fontNumber, const FontEntry& entry) = 0;
    virtual void addStyle(int styleNumber, const StyleEntry& entry) = 0;
    virtual void openGroup() = 0;
    virtual void closeGroup() = 0;

    QHash<QString, QVariant>& namedValues() { return m_named; }

private:
    QString m_title, m_subject, m_author, m_manager, m_company, m_operator, m_category, m_keywords, m_comment,
        m_docComment, m_hLinkBase, m_generator;
    QDateTime m_created, m_revised, m_printed;
    int m_version = 0, m_internalVersion = 0, m_editingMinutes = 0, m_pages = 0, m_words = 0, m_characters = 0,
        m_charactersWithSpaces = 0;
    QHash<QString, QVariant> m_named;
};

} // namespace RtfReader
