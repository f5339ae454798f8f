#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The messenger's pictures travel in its resource pack; the widgets load them by Qt resource
// paths such as ":/img/icon/...". install() lays the pack's picture folders ("img/", "icon/")
// out as a resource tree in memory and registers it with Qt once, so ":/" + the path inside
// the pack opens the picture.
class PackResources
{
public:
    // Registers the pictures of the loaded pack; false when the pack is not loaded or holds
    // none. Later calls do nothing and report the first outcome.
    static bool install();

    // A resource tree in Qt's registered-data layout holding the files under their paths.
    static QByteArray buildTree(const QMap<QString, QByteArray>& files);
};
