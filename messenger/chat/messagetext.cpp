#include "messagetext.h"

#include "emoticonmanager.h"

#include <algorithm>

namespace {

const char* const linkPrefixes[] = {"HTTP://", "HTTPS://", "WWW"};

bool isLink(const QString& token)
{
    const QString upper = token.toUpper();
    for (const char* prefix : linkPrefixes) {
        if (upper.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

QString linkAddress(const QString& token)
{
    const QString upper = token.toUpper();
    if (upper.startsWith(QLatin1String("HTTP://")) || upper.startsWith(QLatin1String("HTTPS://")))
        return token;
    return QStringLiteral("http://") + token;
}

// Escapes quotes too: the texts also go into attribute values.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

// The member's text as written: rich text folds runs of spaces and drops tabs, so a space after
// a space (or at a line's start) and each tab become non-breaking spaces. afterSpace carries
// over from one token to the next.
QString plainHtml(const QString& text, bool& afterSpace)
{
    static const QString nbsp = QStringLiteral("&nbsp;");
    QString html;
    QString word;
    const auto flush = [&] {
        html += escaped(word);
        word.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            flush();
            html += afterSpace ? nbsp : QStringLiteral(" ");
            afterSpace = true;
        } else if (c == QLatin1Char('\t')) {
            flush();
            html += nbsp.repeated(4);
            afterSpace = true;
        } else if (c == QLatin1Char('\n')) {
            flush();
            html += QLatin1String("<br>");
            afterSpace = true;
        } else {
            word += c;
            afterSpace = false;
        }
    }
    flush();
    return html;
}

} // namespace

void MessageText::spaceLineBreaks(QString& text) { text.replace(QLatin1String("\n"), QLatin1String(" \n")); }

QStringList MessageText::splitLinks(const QString& piece)
{
    QStringList tokens;
    const QStringList parts = piece.split(QLatin1Char(' '));
    for (const QString& part : parts) {
        const QString upper = part.toUpper();
        int at = -1;
        for (const char* prefix : linkPrefixes) {
            at = upper.indexOf(QLatin1String(prefix));
            if (at >= 0)
                break;
        }
        if (at < 0) {
            tokens << part << QStringLiteral(" ");
            continue;
        }
        if (at > 0)
            tokens << part.left(at);
        tokens << part.mid(at);
    }
    return tokens;
}

QList<MessageToken> MessageText::tokens(const QString& text, EmoticonManager& catalogue)
{
    QList<MessageToken> out;
    int links = 0;
    int emoticons = 0;
    const QStringList pieces = catalogue.splitByFullText(text);
    for (const QString& piece : pieces) {
        QStringList words = splitLinks(piece);
        // The split puts a space after the last word too; shown as written, the member's own
        // spaces are the only ones.
        if (!piece.endsWith(QLatin1Char(' ')) && !words.isEmpty() && words.last() == QLatin1String(" "))
            words.removeLast();
        for (const QString& word : words) {
            if (word.isEmpty())
                continue;
            if (isLink(word)) {
                if (++links > kMaxLinks)
                    out.append({MessageToken::Plain, word + QLatin1Char(' '), QString()});
                else
                    out.append({MessageToken::Link, word, linkAddress(word)});
            } else if (const EmoticonItem item = word.startsWith(QLatin1Char('<')) && emoticons < kMaxEmoticons
                                                     ? catalogue.findByFullText(word)
                                                     : EmoticonItem();
                       !item.isEmpty()) {
                ++emoticons;
                out.append({MessageToken::Emoticon, word, item.originResourcePath()});
            } else {
                // A bracketed word no emoticon knows is the member's text like any other.
                out.append({MessageToken::Plain, word, QString()});
            }
        }
    }
    return out;
}

QString MessageText::linkStyle()
{
    const QString tabs9(9, QLatin1Char('\t'));
    return QStringLiteral("<style type=\"text/css\">") + tabs9
           + QStringLiteral("a:link {text-decoration: none; color:blue;}") + tabs9
           + QStringLiteral("a:visited {text-decoration: none; color: #333333;}") + tabs9
           + QStringLiteral("a:active {text-decoration: none; color: #333333;}") + tabs9
           + QStringLiteral("a:hover {text-decoration: underline; color: red;}") + tabs9 + QStringLiteral("</style>");
}

QString MessageText::linkHtml(const QString& address, const QString& text)
{
    return QStringLiteral("<a href=\"") + escaped(address) + QStringLiteral("\">") + escaped(text)
           + QStringLiteral("</a> ");
}

QString MessageText::toHtml(const QList<MessageToken>& tokens)
{
    QString html;
    const bool anyLink = std::any_of(tokens.begin(), tokens.end(),
                                     [](const MessageToken& t) { return t.kind == MessageToken::Link; });
    if (anyLink)
        html = linkStyle();
    bool afterSpace = true;
    for (const MessageToken& token : tokens) {
        switch (token.kind) {
        case MessageToken::Link:
            html += linkHtml(token.address, token.text);
            afterSpace = true;
            break;
        case MessageToken::Emoticon:
            html += QStringLiteral("<br><img src=\"") + escaped(token.address) + QStringLiteral("\"><br>");
            afterSpace = true;
            break;
        case MessageToken::Plain:
            html += plainHtml(token.text, afterSpace);
            break;
        }
    }
    return html;
}
