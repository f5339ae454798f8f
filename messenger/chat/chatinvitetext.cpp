#include "chatinvitetext.h"

const QString ChatInviteText::separator = QStringLiteral("@#^~!");

QString ChatInviteText::build(const QString& marker, const QString& domain, const QString& port)
{
    return separator + marker + separator + domain + separator + port;
}

std::pair<bool, QStringList> ChatInviteText::parse(const QString& text)
{
    if (text.count(separator, Qt::CaseSensitive) != 3)
        return {false, {text}};
    const QStringList sections = text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    return {true, sections.mid(1, 3)};
}

quint16 ChatInviteText::port(const QString& text)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok, 10);
    return ok && value >= 1 && value <= 65535 ? quint16(value) : quint16(0);
}

std::optional<int> ChatInviteText::channelId(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

bool ChatInviteText::markerNames(const QString& marker, const QString& ownJid)
{
    const int end = marker.indexOf(QLatin1String("_{"));
    if (end < 3 || ownJid.isEmpty())
        return false;
    const QString named = marker.mid(3, end - 3);
    const QString own = bare(ownJid);
    return !named.isEmpty() && (named == own || named == own.section(QLatin1Char('@'), 0, 0));
}

bool ChatInviteText::isMultiRoomId(const QString& roomId)
{
    return roomId.contains(QLatin1String("^m_"));
}

QString ChatInviteText::bare(const QString& jid)
{
    return jid.section(QLatin1Char('/'), 0, 0);
}
