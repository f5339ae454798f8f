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
// What one message draws is bounded: links and pictures cost the rich-text engine far more
// than text, so past the caps the member's text stays plain text.
class MessageText
{
public:
    // More than a message typed here can hold (its input takes 500 characters).
    static constexpr int kMaxLinks = 150;
    static constexpr int kMaxEmoticons = 80;

    // Puts a space before every line break, in the caller's string (the bubble's layout).
    static void spaceLineBreaks(QString& text);

    // Cuts a piece at spaces; a word holding "http://", "https://" or "www" (any case) is
    // cut before it and the rest is a link token, which needs no space token after it.
    static QStringList splitLinks(const QString& piece);

    // The tokens of a message: emoticon pieces of the catalogue first, then words and links.
    // A bracket word the catalogue does not know is plain text, and so are the links and
    // emoticons past the caps.
    static QList<MessageToken> tokens(const QString& text, EmoticonManager& catalogue);

    // The link markup the bubble inserts, with address and text escaped.
    static QString linkHtml(const QString& address, const QString& text);
    // The links' style, once for the whole message: Qt matches every style block of a document
    // against every element, so a block per link made a message of links quadratic.
    static QString linkStyle();

    // The whole message as HTML: the link style when there is a link, plain text escaped,
    // links as linkHtml, emoticons as pictures on lines of their own, line breaks kept.
    static QString toHtml(const QList<MessageToken>& tokens);
};
