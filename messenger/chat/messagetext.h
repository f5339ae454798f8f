#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class EmoticonManager;

// One piece of a message as the conversation shows it.
struct MessageToken
{
    enum Kind { Plain, Link, Emoticon };
    Kind kind = Plain;
    QString text;     // the text as the member wrote it
    QString address;  // a link's address; an emoticon's picture resource path
};

// Turns a member's message text into what a text bubble shows: web addresses as links,
// known emoticon tokens as pictures, the rest as plain text. Everything a member wrote is
// escaped before it becomes HTML, so no markup of theirs reaches the rich-text engine.
class MessageText
{
public:
    // Puts a space before every line break, in the caller's string (the bubble's layout).
    static void spaceLineBreaks(QString& text);

    // Cuts a piece at spaces; a word holding "http://", "https://" or "www" (any case) is
    // cut before it and the rest is a link token, which needs no space token after it.
    static QStringList splitLinks(const QString& piece);

    // The tokens of a message: emoticon pieces of the catalogue first, then words and links.
    // A bracket word the catalogue does not know is left out.
    static QList<MessageToken> tokens(const QString& text, EmoticonManager& catalogue);

    // The link markup the bubble inserts, with address and text escaped.
    static QString linkHtml(const QString& address, const QString& text);

    // The whole message as HTML: plain text escaped, links as linkHtml, emoticons as pictures
    // on lines of their own, line breaks kept.
    static QString toHtml(const QList<MessageToken>& tokens);
};
