#include "platformurl.h"

#include "startupvalues.h"

#include <QStringList>

int PlatformUrl::prefixLength()
{
    return schemeName.size() + 3;
}

bool PlatformUrl::isPlatformUrl(const QString& text)
{
    return text.startsWith(schemeName + QStringLiteral("://"), Qt::CaseInsensitive);
}

PlatformUrl::Parts PlatformUrl::split(const QString& url)
{
    const QStringList fields = url.mid(prefixLength()).split('/', Qt::KeepEmptyParts);
    Parts parts;
    parts.command = fields.value(0);
    parts.value = fields.value(1);
    parts.member = fields.value(2);
    if (fields.size() > 3)
        parts.code = fields.mid(3).join('/');
    return parts;
}

QString PlatformUrl::withoutSignIn(const QString& text)
{
    if (!isPlatformUrl(text))
        return text;
    const Parts parts = split(text);
    if (parts.command.compare(QLatin1String("run"), Qt::CaseInsensitive) != 0 || (parts.member.isEmpty() && parts.code.isEmpty()))
        return text;
    return text.left(prefixLength()) + parts.command + '/' + parts.value;
}

QString PlatformUrl::forLog(const QString& text)
{
    QString plain = text;
    for (QChar& c : plain) {
        if (c.category() == QChar::Other_Control)
            c = QChar(' ');
    }
    if (!isPlatformUrl(plain))
        return plain;
    const Parts parts = split(plain);
    if (parts.command.compare(QLatin1String("run"), Qt::CaseInsensitive) == 0 && !parts.code.isEmpty()) {
        return plain.left(prefixLength()) + parts.command + '/' + parts.value + '/' + parts.member
               + QStringLiteral("/***");
    }
    const int query = plain.indexOf('?');
    return query < 0 ? plain : plain.left(query);
}
