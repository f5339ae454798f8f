#include "installpathrules.h"

#include <QDir>

namespace {

bool forbidden(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control
           || c.unicode() < 0x20 || c.unicode() == 0x7f;
}

} // namespace

QString InstallPathRules::safeFolderName(const QString& name)
{
    QString kept;
    kept.reserve(name.size());
    for (const QChar c : name) {
        if (!forbidden(c))
            kept += c;
    }
    int first = 0;
    int last = kept.size() - 1;
    const auto trimmed = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('.') || c.isSpace(); };
    while (first <= last && trimmed(kept.at(first)))
        ++first;
    while (last >= first && trimmed(kept.at(last)))
        --last;
    return kept.mid(first, last - first + 1);
}

bool InstallPathRules::isSafeSegment(const QString& segment)
{
    return !segment.isEmpty() && safeFolderName(segment) == segment;
}

QString InstallPathRules::normalised(const QString& path)
{
    QString slashes = path;
    slashes.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir(slashes).absolutePath());
}

bool InstallPathRules::isInside(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString inner = normalised(path);
    QString outer = normalised(folder);
    if (!outer.endsWith(QLatin1Char('/')))
        outer += QLatin1Char('/');
    return inner.startsWith(outer) && inner.size() > outer.size();
}
