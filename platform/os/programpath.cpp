#include "programpath.h"

#include "programfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// How the kernel marks a link whose file name no longer leads to the file.
const QString kGoneMark = QStringLiteral(" (deleted)");

} // namespace

ProgramPath::Place ProgramPath::fromLinkText(const QString& linkText)
{
    QString path = linkText;
    // A file may really carry the mark in its name; only a name that leads nowhere lost it.
    if (path.endsWith(kGoneMark) && !QFileInfo::exists(path))
        path.chop(kGoneMark.size());
    const QFileInfo program(path);
    if (!path.startsWith(QLatin1Char('/')) || program.fileName().isEmpty())
        return Place();
    const QFileInfo folder(program.path());
    if (!folder.isDir())
        return Place();
    Place place;
    place.filePath = program.filePath();
    place.folder = folder.filePath().endsWith(QLatin1Char('/')) ? folder.filePath() : folder.filePath() + QLatin1Char('/');
    place.baseName = program.completeBaseName();
    return place;
}

const ProgramPath::Place& ProgramPath::running()
{
    static const Place kept = fromLinkText(QFile::decodeName(quarn::os::ProgramFile::path().c_str()));
    return kept;
}
