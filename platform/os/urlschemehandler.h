#pragma once

#include <QByteArray>
#include <QString>

namespace quarn::os {

// Makes a program the user's handler of a URL scheme on the desktop: a desktop entry for
// "x-scheme-handler/<scheme>" under $XDG_DATA_HOME/applications and the default in
// $XDG_CONFIG_HOME/mimeapps.list. Every call rewrites both, so the handler is always the program
// that ran last. The registry values the client's own code reads are written by the client.
class UrlSchemeHandler
{
public:
    // False, with nothing written, for a scheme that is not plain letters and digits or a
    // program path that is not absolute.
    static bool registerHandler(const QString& scheme, const QString& programPath, const QString& displayName);

    // "<scheme>-url-handler.desktop".
    static QString entryName(const QString& scheme);
    static QString entryFile(const QString& scheme);
    static QString mimeAppsFile();
    static QByteArray desktopEntry(const QString& scheme, const QString& programPath, const QString& displayName);
    // The list with the scheme's default set to the entry; every other line kept.
    static QByteArray updatedMimeApps(const QByteArray& list, const QString& scheme);
};

} // namespace quarn::os
