#pragma once

#include <QList>
#include <QMap>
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
    // The live version of each game of a version-list reply ({"value": {"<game code>": version}});
    // nothing for a failed or unreadable reply, and no entry for a value that is not a number.
    static QMap<QString, qint64> liveVersions(const QString& reply);
    // What the page says of the game's version: the installed one and, when the platform has a
    // newer one, that too; the live one alone while the game is not installed. live < 0: unknown.
    static QString versionText(bool installed, const QString& installedVersion, qint64 live);
};
