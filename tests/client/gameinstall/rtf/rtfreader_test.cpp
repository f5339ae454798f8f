#include "client/gameinstall/rtf/rtfreader.h"
#include "client/gameinstall/rtf/textdocumentrtfoutput.h"

#include <QFont>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kData = QStringLiteral(QUARN_TEST_DATA_DIR "/gameinstall/");

// The document an RTF file reads into, as the agreement page builds it.
std::unique_ptr<QTextDocument> readFile(const QString& path, bool* parsed = nullptr)
{
    auto document = std::make_unique<QTextDocument>();
    RtfReader::Reader reader;
    if (!reader.openFile(path)) {
        if (parsed)
            *parsed = false;
        return document;
    }
    RtfReader::TextDocumentRtfOutput output(document.get());
    const bool ok = reader.parseInto(&output);
    if (parsed)
        *parsed = ok;
    return document;
}

std::unique_ptr<QTextDocument> readBytes(const QByteArray& rtf)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/text.rtf";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(rtf);
    file.close();
    return readFile(path);
}

QStringList paragraphs(const QTextDocument& document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

// The character format in force at the first character of the text.
QTextCharFormat formatAt(const QTextDocument& document, const QString& text)
{
    const QTextCursor found = document.find(text);
    QTextCursor at(const_cast<QTextDocument*>(&document));
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

QTextBlockFormat blockOf(const QTextDocument& document, const QString& text)
{
    return document.find(text).block().blockFormat();
}

} // namespace

TEST(RtfReader, WordProcessorFileReadsIntoFormattedParagraphs)
{
    bool parsed = false;
    const auto document = readFile(kData + "license_wordpad.rtf", &parsed);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(paragraphs(*document),
              (QStringList{"End User License Agreement", "Read these terms carefully before you install the game.",
                           QString("Section 1. The caf\u00e9 clause \u2013 prices in \u20ac and ") + QChar(0xF0B7)
                               + " marks.",
                           QString("Indented text\twith a tab and \u201cquotes\u201d."), ""}))
        << "font, colour, generator and information groups write nothing";

    const QTextCharFormat title = formatAt(*document, "End User");
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(title.fontPointSize(), 14);
    EXPECT_EQ(title.foreground().style(), Qt::NoBrush) << "colour words find an empty colour table";
    EXPECT_EQ(blockOf(*document, "End User").alignment(), Qt::AlignHCenter);

    EXPECT_EQ(formatAt(*document, "Read").fontWeight(), QFont::Normal);
    EXPECT_EQ(formatAt(*document, "Read").fontPointSize(), 10);
    EXPECT_TRUE(formatAt(*document, "carefully").fontItalic());
    EXPECT_FALSE(formatAt(*document, "before").fontItalic());
    EXPECT_EQ(blockOf(*document, "Read").alignment(), Qt::AlignLeft);
    EXPECT_EQ(blockOf(*document, "Read").bottomMargin(), 200 / 1440.0 * 96);

    EXPECT_EQ(formatAt(*document, "Section").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(*document, "The caf").fontWeight(), QFont::Normal) << "the group end restores the format";
    EXPECT_EQ(blockOf(*document, "Indented").leftMargin(), 96);
}

TEST(RtfReader, ControlWordsAndEscapes)
{
    struct Case
    {
        const char* name;
        QByteArray rtf;
        QStringList expected;
    };
    const Case cases[] = {
        {"spaces that end control words are not text", "{\\rtf1 Hello\\par World}", {"Hello", "World"}},
        {"a hexadecimal escape is one Latin-1 character", "{\\rtf1 caf\\'e9}", {"caf\u00e9"}},
        {"a broken hexadecimal escape writes nothing", "{\\rtf1 a\\'zzb}", {"ab"}},
        {"escaped braces write nothing", "{\\rtf1 a\\{b\\}c}", {"abc"}},
        {"an escaped backslash is text", "{\\rtf1 a\\\\b}", {"a\\b"}},
        {"a Unicode escape drops its stand-in", "{\\rtf1 \\u8364?5}", {"\u20ac5"}},
        {"after uc0 nothing is dropped", "{\\rtf1\\uc0 \\u8364?5}", {"\u20ac?5"}},
        {"uc2 drops two stand-ins across tokens", "{\\rtf1\\uc2 \\u8364\\'3f\\'3fok}", {"\u20acok"}},
        {"tables of fonts and colours write nothing",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\cf1 x}", {"x"}},
        {"an unknown starred group is skipped", "{\\rtf1 a{\\*\\someword text}b}", {"ab"}},
        {"a starred font table is skipped", "{\\rtf1 a{\\*\\fonttbl{\\f0 Arial;}}b}", {"ab"}},
        {"line breaks in the file are not text", "{\\rtf1 one\r\ntwo\n}", {"onetwo"}},
        {"special characters", "{\\rtf1 \\bullet\\emdash\\lquote\\rquote}", {"\u2022\u2014\u2018\u2019"}},
        {"text after the document's group is ignored", "{\\rtf1 in}out", {"in"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paragraphs(*readBytes(c.rtf)), c.expected) << c.name;
}

TEST(RtfReader, CharacterAndParagraphFormats)
{
    const auto bold = readBytes("{\\rtf1 {\\b bold} plain \\b on\\b0 off\\b1 again}");
    EXPECT_EQ(formatAt(*bold, "bold").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(*bold, "plain").fontWeight(), QFont::Normal);
    EXPECT_EQ(formatAt(*bold, "on").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(*bold, "off").fontWeight(), QFont::Normal);
    EXPECT_EQ(formatAt(*bold, "again").fontWeight(), QFont::Bold);

    struct Size
    {
        const char* rtf;
        qreal points;
    };
    for (const Size& s : {Size{"{\\rtf1\\fs24 x}", 12}, Size{"{\\rtf1\\fs x}", 12}, Size{"{\\rtf1\\fs0 x}", 12},
                          Size{"{\\rtf1\\fs25 x}", 12}, Size{"{\\rtf1\\fs40 x}", 20}})
        EXPECT_EQ(formatAt(*readBytes(s.rtf), "x").fontPointSize(), s.points) << s.rtf;

    const auto paragraphs = readBytes("{\\rtf1{\\qc centred}\\par next\\par\\pard reset\\sb\\par}");
    EXPECT_EQ(blockOf(*paragraphs, "next").alignment(), Qt::AlignHCenter) << "paragraph formats outlive groups";
    EXPECT_EQ(blockOf(*paragraphs, "reset").alignment(), Qt::AlignLeft);
    EXPECT_EQ(blockOf(*paragraphs, "reset").topMargin(), 0);

    const auto underline = readBytes("{\\rtf1\\ul u\\ul0 n\\plain\\i i\\plain p}");
    EXPECT_EQ(formatAt(*underline, "u").underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(formatAt(*underline, "n").underlineStyle(), QTextCharFormat::NoUnderline);
    EXPECT_TRUE(formatAt(*underline, "i").fontItalic());
    EXPECT_FALSE(formatAt(*underline, "p").fontItalic());
}

TEST(RtfReader, MalformedFilesGiveWhatTheyHoldAndStop)
{
    bool parsed = false;
    const auto truncated = readFile(kData + "truncated.rtf", &parsed);
    EXPECT_TRUE(parsed);
    EXPECT_EQ(paragraphs(*truncated), (QStringList{"First paragraph", "Second paragraph cut off in the mid"}))
        << "a file that ends inside its group stops there";

    const auto plain = readFile(kData + "not_rtf.rtf", &parsed);
    EXPECT_TRUE(parsed) << "a wrong header still parses";
    EXPECT_TRUE(plain->isEmpty()) << "and writes nothing";

    EXPECT_TRUE(readBytes("{\\rtf2 x}")->isEmpty()) << "only version 1 is read";
    EXPECT_TRUE(readBytes("")->isEmpty());
    EXPECT_EQ(paragraphs(*readBytes("{\\rtf1 a}}}}{{{")), QStringList{"a"});
    EXPECT_EQ(paragraphs(*readBytes("{\\rtf1 a{{{{b")), QStringList{"ab"});

    RtfReader::Reader reader;
    EXPECT_FALSE(reader.openFile(kData + "missing.rtf"));
    QTextDocument document;
    RtfReader::TextDocumentRtfOutput output(&document);
    EXPECT_FALSE(reader.parseInto(&output)) << "nothing to read from";
}
