#include "pakreader.h"

#include "cryptfiledevice.h"
#include "messengersettings.h"
#include "programfolder.h"
#include "ziparchive.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>

namespace {

const char kPackName[] = "resource.pak";

} // namespace

PakReader* PakReader::Instance()
{
    static PakReader reader;
    return &reader;
}

bool PakReader::isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return false;
    }
    return true;
}

void PakReader::clear()
{
    m_files.clear();
    m_loaded = false;
}

int PakReader::init() { return initFrom(ProgramFolder::path() + QLatin1Char('/') + QLatin1String(kPackName)); }

int PakReader::initFrom(const QString& packPath)
{
    qDebug() << "[Pak Reader] Init Start.";
    QElapsedTimer stopwatch;
    stopwatch.start();
    clear();
    if (!QFile::exists(packPath))
        return Missing;

    CryptFileDevice device(packPath, MessengerSettings::filePassword(), MessengerSettings::fileSalt());
    if (!device.open(QIODevice::ReadOnly) || !device.isEncrypted())
        return NotOpened;
    const QByteArray plain = device.readAll();
    device.close();

    ZipArchive archive;
    if (!archive.open(plain))
        return NotZip;
    if (archive.count() < 0)
        return NoCount;
    QMap<QString, QByteArray> files;
    for (int i = 0; i < archive.count(); ++i) {
        const QString name = archive.entry(i).name;
        if (name.endsWith(QLatin1Char('/')))
            continue;  // a folder entry
        if (!isSafeEntryName(name) || files.contains(name)) {
            qWarning() << "[Pak Reader] refused entry" << name;
            return BadEntry;
        }
        QByteArray bytes;
        if (!archive.extract(i, bytes))
            return BadData;
        files.insert(name, bytes);
    }
    archive.close();
    m_files = files;
    m_loaded = true;
    qDebug() << "[Pak Reader] Total Elapsed msecs = " << stopwatch.elapsed();
    return Ok;
}

QByteArray PakReader::readFile(const QString& path) const
{
    const auto found = m_files.constFind(path);
    if (found == m_files.constEnd()) {
        qCritical() << "Fail to find file, path = " << path;
        return {};
    }
    return found.value();
}

QByteArray PakReader::takeFile(const QString& path)
{
    const QByteArray bytes = readFile(path);
    m_files.remove(path);
    return bytes;
}
