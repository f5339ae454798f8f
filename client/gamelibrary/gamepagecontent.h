#pragma once

#include <QList>
#include <QString>

// What a game page shows besides the catalogue: the promotion banners and the timeline posts,
// read from the platform's replies. Picture addresses are kept only when they are web
// addresses. Plain logic.
class GamePageContent
{
public:
    struct Item
    {
        QString text;    // a banner's title or a post's message, shown as plain text
        QString link;    // where a banner leads; empty when nowhere
        QString picture; // an http or https address, or empty
    };

    // The "value" array of a banner or timeline reply; nothing for a failed or unreadable reply.
    static QList<Item> banners(const QString& reply);
    static QList<Item> timeline(const QString& reply);
};
