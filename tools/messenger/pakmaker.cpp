// Seals a folder into the messenger's resource pack: every file below the folder becomes a zip
// entry under its relative path, and the archive is written through the messenger's encrypted
// file device with the file pair of the settings (built-in unless HVZU_SETTINGS_FILE names a
// settings file). Usage: hvmessenger_pakmaker <folder> <pack file>
#include "messenger/core/cryptfiledevice.h"
#include "messenger/core/messengersettings.h"
#include "messenger/core/ziparchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: hvmessenger_pakmaker <folder> <pack file>\n";
        return 2;
    }
    const QDir source(args.at(1));
    QStringList names;
    QDirIterator walk(source.absolutePath(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext())
        names.append(source.relativeFilePath(walk.next()));
    std::sort(names.begin(), names.end());  // the same sources always give the same pack

    ZipArchive archive;
    for (const QString& name : names) {
        QFile file(source.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            err << "cannot read " << name << "\n";
            return 1;
        }
        archive.add(name, file.readAll());
    }
    const QByteArray zip = archive.finish();

    const QString target = args.at(2);
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    {
        CryptFileDevice device(partial, MessengerSettings::filePassword(), MessengerSettings::fileSalt());
        if (!device.open(QIODevice::WriteOnly | QIODevice::Truncate) || device.write(zip) != zip.size()
            || !device.flush()) {
            err << "cannot write " << partial << "\n";
            return 1;
        }
        device.close();
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        err << "cannot place " << target << "\n";
        return 1;
    }
    return 0;
}
