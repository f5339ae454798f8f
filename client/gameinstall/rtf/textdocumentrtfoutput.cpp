#include "textdocumentrtfoutput.h"

#include <QBrush>
#include <QFont>
#include <QTextDocument>

namespace RtfReader {

TextDocumentRtfOutput::TextDocumentRtfOutput(QTextDocument* document)
    : m_document(document)
    , m_cursor(document)
{
    QTextCharFormat initial;
    initial.setFontPointSize(12);
    m_charFormats.push(initial);
}

TextDocumentRtfOutput::~TextDocumentRtfOutput() = default;

qreal TextDocumentRtfOutput::pixels(int twips) { return twips / 1440.0 * 96.0; }

QTextCharFormat& TextDocumentRtfOutput::character() { return m_charFormats.top(); }

void TextDocumentRtfOutput::applyCharacter() { m_cursor.setCharFormat(m_charFormats.top()); }

void TextDocumentRtfOutput::applyBlock() { m_cursor.setBlockFormat(m_blockFormat); }

QColor TextDocumentRtfOutput::colour(int index) const
{
    if (index < 0 || index >= m_colours.size())
        return QColor();
    return m_colours.at(index);
}

void TextDocumentRtfOutput::addText(const QString& text) { m_cursor.insertText(text, m_charFormats.top()); }
void TextDocumentRtfOutput::addParagraph() { m_cursor.insertBlock(); }
void TextDocumentRtfOutput::addTab() { addText(QStringLiteral("\t")); }
void TextDocumentRtfOutput::addLeftQuote() { addText(QString(QChar(0x2018))); }
void TextDocumentRtfOutput::addRightQuote() { addText(QString(QChar(0x2019))); }
void TextDocumentRtfOutput::addLeftDoubleQuote() { addText(QString(QChar(0x201C))); }
void TextDocumentRtfOutput::addRightDoubleQuote() { addText(QString(QChar(0x201D))); }
void TextDocumentRtfOutput::addEnDash() { addText(QString(QChar(0x2013))); }
void TextDocumentRtfOutput::addEmDash() { addText(QString(QChar(0x2014))); }
void TextDocumentRtfOutput::addEnSpace() { addText(QString(QChar(0x2002))); }
void TextDocumentRtfOutput::addEmSpace() { addText(QString(QChar(0x2003))); }
void TextDocumentRtfOutput::addBullet() { addText(QString(QChar(0x2022))); }

void TextDocumentRtfOutput::resetParagraph()
{
    m_blockFormat.setAlignment(Qt::AlignLeft);
    m_blockFormat.setTextIndent(0);
    m_blockFormat.setLeftMargin(0);
    m_blockFormat.setRightMargin(0);
    applyBlock();
}

void TextDocumentRtfOutput::alignLeft()
{
    m_blockFormat.setAlignment(Qt::AlignLeft);
    applyBlock();
}

void TextDocumentRtfOutput::alignCenter()
{
    m_blockFormat.setAlignment(Qt::AlignHCenter);
    applyBlock();
}

void TextDocumentRtfOutput::alignJustify()
{
    m_blockFormat.setAlignment(Qt::AlignJustify);
    applyBlock();
}

void TextDocumentRtfOutput::alignRight()
{
    m_blockFormat.setAlignment(Qt::AlignRight);
    applyBlock();
}

void TextDocumentRtfOutput::setFirstLineIndent(int twips)
{
    m_blockFormat.setTextIndent(pixels(twips));
    applyBlock();
}

void TextDocumentRtfOutput::setLeftMargin(int twips)
{
    m_blockFormat.setLeftMargin(pixels(twips));
    applyBlock();
}

void TextDocumentRtfOutput::setRightMargin(int twips)
{
    m_blockFormat.setRightMargin(pixels(twips));
    applyBlock();
}

void TextDocumentRtfOutput::setItalic(bool on)
{
    character().setFontItalic(on);
    applyCharacter();
}

void TextDocumentRtfOutput::setBold(bool on)
{
    character().setFontWeight(on ? QFont::Bold : QFont::Normal);
    applyCharacter();
}

void TextDocumentRtfOutput::setUnderline(bool on)
{
    character().setUnderlineStyle(on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    applyCharacter();
}

void TextDocumentRtfOutput::setPointSize(int points)
{
    character().setFontPointSize(points);
    applyCharacter();
}

void TextDocumentRtfOutput::setSuperscript()
{
    character().setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    applyCharacter();
}

void TextDocumentRtfOutput::setSubscript()
{
    character().setVerticalAlignment(QTextCharFormat::AlignSubScript);
    applyCharacter();
}

void TextDocumentRtfOutput::setTextColour(int colourIndex)
{
    const QColor chosen = colour(colourIndex);
    if (!chosen.isValid())
        return;
    character().setForeground(QBrush(chosen));
    applyCharacter();
}

void TextDocumentRtfOutput::setHighlightColour(int colourIndex)
{
    const QColor chosen = colour(colourIndex);
    if (!chosen.isValid())
        return;
    character().setBackground(QBrush(chosen));
    applyCharacter();
}

void TextDocumentRtfOutput::setParagraphBackground(int colourIndex)
{
    const QColor chosen = colour(colourIndex);
    if (!chosen.isValid())
        return;
    m_blockFormat.setBackground(QBrush(chosen));
    applyBlock();
}

void TextDocumentRtfOutput::selectFont(int fontNumber)
{
    const auto found = m_fonts.constFind(fontNumber);
    if (found == m_fonts.constEnd())
        return;
    character().setFontFamily(found->name);
    m_fontChosen = true;
    applyCharacter();
}

void TextDocumentRtfOutput::setDefaultFont(int fontNumber) { m_defaultFont = fontNumber; }

void TextDocumentRtfOutput::setLeftToRight()
{
    character().setLayoutDirection(Qt::LeftToRight);
    applyCharacter();
}

void TextDocumentRtfOutput::setRightToLeft()
{
    character().setLayoutDirection(Qt::RightToLeft);
    applyCharacter();
}

void TextDocumentRtfOutput::resetCharacter()
{
    character().setFontPointSize(12);
    character().setFontWeight(QFont::Normal);
    character().setFontItalic(false);
    character().setUnderlineStyle(QTextCharFormat::NoUnderline);
    applyCharacter();
}

void TextDocumentRtfOutput::addImage(const QImage& image, const QTextImageFormat& format)
{
    const QImage scaled = image.scaled(static_cast<int>(format.width()), static_cast<int>(format.height()),
                                       Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_cursor.insertImage(scaled);
}

void TextDocumentRtfOutput::setPageHeight(int) {}
void TextDocumentRtfOutput::setPageWidth(int) {}

void TextDocumentRtfOutput::setSpaceBefore(int twips)
{
    m_blockFormat.setTopMargin(pixels(twips));
    applyBlock();
}

void TextDocumentRtfOutput::setSpaceAfter(int twips)
{
    m_blockFormat.setBottomMargin(pixels(twips));
    applyBlock();
}

void TextDocumentRtfOutput::addColour(const QColor& colour) { m_colours.append(colour); }
void TextDocumentRtfOutput::addFont(int fontNumber, const FontEntry& entry) { m_fonts.insert(fontNumber, entry); }
void TextDocumentRtfOutput::addStyle(int styleNumber, const StyleEntry& entry) { m_styles.insert(styleNumber, entry); }

void TextDocumentRtfOutput::openGroup()
{
    if (!m_fontChosen)
        selectFont(m_defaultFont);
    m_charFormats.push(m_charFormats.top());
}

void TextDocumentRtfOutput::closeGroup()
{
    // An unbalanced closing brace must not take away the document's base format.
    if (m_charFormats.size() > 1)
        m_charFormats.pop();
    applyCharacter();
}

} // namespace RtfReader
