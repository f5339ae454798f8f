#include "messagetext.h"

#include "emoticonmanager.h"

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

QString plainHtml(const QString& text)
{
    return escaped(text).replace(QLatin1Char('\n'), QLatin1String("<br>"));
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
    const QStringList pieces = catalogue.splitByFullText(text);
    for (const QString& piece : pieces) {
        const QStringList words = splitLinks(piece);
        for (const QString& word : words) {
            if (word.isEmpty())
                continue;
            if (isLink(word)) {
                out.append({MessageToken::Link, word, linkAddress(word)});
            } else if (word.startsWith(QLatin1Char('<'))) {
                const EmoticonItem item = catalogue.findByFullText(word);
                if (!item.isEmpty())
                    out.append({MessageToken::Emoticon, word, item.originResourcePath()});
            } else {
                out.append({MessageToken::Plain, word, QString()});
            }
        }
    }
    return out;
}

QString MessageText::linkHtml(const QString& address, const QString& text)
{
    const QString tabs9(9, QLatin1Char('\t'));
    const QString style = QStringLiteral("<style type=\"text/css\">") + tabs9
                          + QStringLiteral("a:link {text-decoration: none; color:blue;}") + tabs9
                          + QStringLiteral("a:visited {text-decoration: none; color: #333333;}") + tabs9
                          + QStringLiteral("a:active {text-decoration: none; color: #333333;}") + tabs9
                          + QStringLiteral("a:hover {text-decoration: underline; color: red;}") + tabs9;
    return style + QStringLiteral("</style><a href=\"") + escaped(address) + QStringLiteral("\">") + escaped(text)
           + QStringLiteral("</a> ");
}

QString MessageText::toHtml(const QList<MessageToken>& tokens)
{
    QString html;
    for (const MessageToken& token : tokens) {
        switch (token.kind) {
        case MessageToken::Link:
            html += linkHtml(token.address, token.text);
            break;
        case MessageToken::Emoticon:
            html += QStringLiteral("<br><img src=\"") + escaped(token.address) + QStringLiteral("\"><br>");
            break;
        case MessageToken::Plain:
            html += plainHtml(token.text);
            break;
        }
    }
    return html;
}
