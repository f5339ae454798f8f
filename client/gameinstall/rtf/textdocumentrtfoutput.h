#pragma once

#include "abstractrtfoutput.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStack>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

namespace RtfReader {

// Writes the parsed text and its character and paragraph formats into a QTextDocument from
// its start onwards. Character formats are stacked with the RTF groups; the paragraph format
// is not, so a paragraph setting lasts until the next one.
class TextDocumentRtfOutput : public AbstractRtfOutput
{
public:
    explicit TextDocumentRtfOutput(QTextDocument* document);
    ~TextDocumentRtfOutput() override;

    void addText(const QString& text) override;
    void addParagraph() override;
    void addTab() override;
    void addLeftQuote() override;
    void addRightQuote() override;
    void addLeftDoubleQuote() override;
    void addRightDoubleQuote() override;
    void addEnDash() override;
    void addEmDash() override;
    void addEnSpace() override;
    void addEmSpace() override;
    void addBullet() override;
    void resetParagraph() override;
    void alignLeft() override;
    void alignCenter() override;
    void alignJustify() override;
    void alignRight() override;
    void setFirstLineIndent(int twips) override;
    void setLeftMargin(int twips) override;
    void setRightMargin(int twips) override;
    void setItalic(bool on) override;
    void setBold(bool on) override;
    void setUnderline(bool on) override;
    void setPointSize(int points) override;
    void setSuperscript() override;
    void setSubscript() override;
    void setTextColour(int colourIndex) override;
    void setHighlightColour(int colourIndex) override;
    void setParagraphBackground(int colourIndex) override;
    void selectFont(int fontNumber) override;
    void setDefaultFont(int fontNumber) override;
    void setLeftToRight() override;
    void setRightToLeft() override;
    void resetCharacter() override;
    void addImage(const QImage& image, const QTextImageFormat& format) override;
    void setPageHeight(int twips) override;
    void setPageWidth(int twips) override;
    void setSpaceBefore(int twips) override;
    void setSpaceAfter(int twips) override;
    void addColour(const QColor& colour) override;
    void addFont(int fontNumber, const FontEntry& entry) override;
    void addStyle(int styleNumber, const StyleEntry& entry) override;
    void openGroup() override;
    void closeGroup() override;

private:
    static qreal pixels(int twips);
    QTextCharFormat& character();
    void applyCharacter();
    void applyBlock();
    // The colour of a table index; invalid when the index is outside the table.
    QColor colour(int index) const;

    QTextDocument* m_document;
    QTextCursor m_cursor;
    QStack<QTextCharFormat> m_charFormats;
    QTextBlockFormat m_blockFormat;
    QList<QColor> m_colours;
    QHash<int, FontEntry> m_fonts;
    QHash<int, StyleEntry> m_styles;
    int m_defaultFont = 0;
    bool m_fontChosen = false;
};

} // namespace RtfReader
