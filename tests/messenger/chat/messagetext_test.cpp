// Message text as the conversation shows it: links, emoticon pictures and members' hostile
// markup, which must reach the rich-text engine only as text.
#include "chatpack.h"

#include "messenger/chat/emoticonmanager.h"
#include "messenger/chat/messagetext.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace {

class MessageTextTest : public quarn::test::ChatPackSuite
{
};

TEST(MessageTextSplitTest, WordsAndLinks)
{
    struct Case { QString piece; QStringList tokens; };
    const Case cases[] = {
        {"one www.a.com two", {"one", " ", "www.a.com", "two", " "}},
        {"xhttps://a.b/c", {"x", "https://a.b/c"}},
        {"HTTP://A.B", {"HTTP://A.B"}},
        {"awwwesome", {"a", "wwwesome"}},
        {"a  b", {"a", " ", "", " ", "b", " "}},
        {"", {"", " "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageText::splitLinks(c.piece), c.tokens) << c.piece.toStdString();
    QString text = "one\ntwo\n";
    MessageText::spaceLineBreaks(text);
    EXPECT_EQ(text, "one \ntwo \n");
}

struct Shown
{
    QString plain;
    QStringList links;
    QStringList images;
};

// What a reader sees of the HTML: the visible text, the anchors and the pictures.
Shown show(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    Shown s;
    s.plain = doc.toPlainText();
    for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                s.images << f.toImageFormat().name();
            else if (f.isAnchor())
                s.links << f.anchorHref();
        }
    s.links.removeDuplicates();
    return s;
}

TEST_F(MessageTextTest, MembersTextShowsAsWrittenWithLinksAndEmoticons)
{
    EmoticonManager m("en");
    struct Case { QString text; QString plain; QStringList links; QStringList images; };
    const Case cases[] = {
        {"hi www.a.com there", "hi www.a.com there", {"http://www.a.com"}, {}},
        {"HTTPS://A.B/x", "HTTPS://A.B/x", {"HTTPS://A.B/x"}, {}},
        {"x&amp;<img src=x onerror=alert(1)>", "x&amp;<img src=x onerror=alert(1)>", {}, {}},
        {"a <script>alert(1)</script>", "a <script>alert(1)</script>", {}, {}},  // no emoticon: text
        {"I <3 you", "I <3 you", {}, {}},
        {"two  spaces\tand a tab", "two  spaces    and a tab", {}, {}},
        {"a &lt;Blob1&gt; b", "a &lt;Blob1&gt; b", {}, {}},
        {"http://a/\"onmouseover=\"alert(1)", "http://a/\"onmouseover=\"alert(1)", {"http://a/\"onmouseover=\"alert(1)"}, {}},
        {"www.x.y/<b>bold</b>'", "www.x.y/<b>bold</b>'", {"http://www.x.y/<b>bold</b>'"}, {}},
        {"ok<Blob1>", "ok\n\xEF\xBF\xBC\n", {}, {":/img/emoticon/1/1.png"}},
        {"<Cat2> <b>", "\xEF\xBF\xBC\n <b>", {}, {":/img/emoticon/2/2.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Shown s = show(MessageText::toHtml(MessageText::tokens(c.text, m)));
        EXPECT_EQ(s.plain.trimmed(), QString::fromUtf8(c.plain.toUtf8()).trimmed());
        EXPECT_EQ(s.links, c.links);
        EXPECT_EQ(s.images, c.images);
    }
}

TEST_F(MessageTextTest, TokensSayWhatEachPieceIs)
{
    EmoticonManager m("en");
    const QList<MessageToken> t = MessageText::tokens("a www.b <Blob2><zz>", m);
    // Every space the member typed is a token of its own; the unknown "<zz>" is plain text.
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(t[0].kind, MessageToken::Plain);
    EXPECT_EQ(t[2].kind, MessageToken::Link);
    EXPECT_EQ(t[2].address, "http://www.b");
    EXPECT_EQ(t[3].kind, MessageToken::Plain);  // the space before the emoticon
    EXPECT_EQ(t[4].kind, MessageToken::Emoticon);
    EXPECT_EQ(t[4].text, "<Blob2>");
    EXPECT_EQ(t[5].kind, MessageToken::Plain);
    EXPECT_EQ(t[5].text, "<zz>");
    EXPECT_EQ(MessageText::linkHtml("http://a\"b", "<x>"), "<a href=\"http://a&quot;b\">&lt;x&gt;</a> ");
}

// A message of nothing but links or emoticon codes, as long as a message may be: the rich-text
// engine gets one style block and a bounded number of links and pictures; all the member wrote
// still shows, the rest as text.
TEST_F(MessageTextTest, AMessageDrawsABoundedNumberOfLinksAndPictures)
{
    EmoticonManager m("en");
    struct Case { QString text; int words; QString word; bool links; };
    const Case cases[] = {
        {QStringLiteral("www ").repeated(14286), 14286, "www", true},
        {QStringLiteral("http://a.b/ x ").repeated(3000), 3000, "http://a.b/", true},
        {QStringLiteral("<Blob1>").repeated(10000), 10000, "<Blob1>", false},
        {QStringLiteral("<Blob1> www ").repeated(3000), 3000, "www", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.toStdString() + " x " + std::to_string(c.words));
        const QString html = MessageText::toHtml(MessageText::tokens(c.text, m));
        ASSERT_LE(html.count(QLatin1String("<style")), 1);
        EXPECT_EQ(html.count(QLatin1String("<style")), c.links ? 1 : 0);
        const int anchors = html.count(QLatin1String("<a href="));
        const int pictures = html.count(QLatin1String("<img "));
        EXPECT_LE(anchors, 200);
        EXPECT_LE(pictures, 100);
        EXPECT_GT(anchors + pictures, 0);
        const Shown s = show(html);
        // Every word is there, drawn or as text.
        const int shownWords = s.plain.count(c.word) + (c.word.startsWith('<') ? pictures : 0);
        EXPECT_EQ(shownWords, c.words);
    }
}

} // namespace
