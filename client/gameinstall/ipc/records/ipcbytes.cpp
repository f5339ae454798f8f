#include "ipcbytes.h"

#include <QtEndian>

#include <cstring>

namespace {

bool fits(const QByteArray& record, int offset, int size)
{
    return offset >= 0 && size >= 0 && offset + size <= record.size();
}

} // namespace

void IpcBytes::putUInt8(QByteArray& record, int offset, quint8 value)
{
    if (fits(record, offset, 1))
        record[offset] = static_cast<char>(value);
}

void IpcBytes::putUInt16(QByteArray& record, int offset, quint16 value)
{
    if (fits(record, offset, 2))
        qToLittleEndian(value, record.data() + offset);
}

void IpcBytes::putInt32(QByteArray& record, int offset, qint32 value)
{
    if (fits(record, offset, 4))
        qToLittleEndian(value, record.data() + offset);
}

void IpcBytes::putUInt32(QByteArray& record, int offset, quint32 value)
{
    if (fits(record, offset, 4))
        qToLittleEndian(value, record.data() + offset);
}

void IpcBytes::putInt64(QByteArray& record, int offset, qint64 value)
{
    if (fits(record, offset, 8))
        qToLittleEndian(value, record.data() + offset);
}

quint8 IpcBytes::uint8At(const char* record, int offset)
{
    return static_cast<quint8>(record[offset]);
}

quint16 IpcBytes::uint16At(const char* record, int offset)
{
    return qFromLittleEndian<quint16>(record + offset);
}

qint32 IpcBytes::int32At(const char* record, int offset)
{
    return qFromLittleEndian<qint32>(record + offset);
}

quint32 IpcBytes::uint32At(const char* record, int offset)
{
    return qFromLittleEndian<quint32>(record + offset);
}

qint64 IpcBytes::int64At(const char* record, int offset)
{
    return qFromLittleEndian<qint64>(record + offset);
}

void IpcBytes::putText(QByteArray& record, int offset, int fieldSize, const QByteArray& text, bool terminate)
{
    if (!fits(record, offset, fieldSize) || fieldSize <= 0)
        return;
    std::memset(record.data() + offset, 0, static_cast<size_t>(fieldSize));
    const int room = terminate ? fieldSize - 1 : fieldSize;
    const int length = qMin(static_cast<int>(qstrnlen(text.constData(), static_cast<uint>(text.size()))), room);
    std::memcpy(record.data() + offset, text.constData(), static_cast<size_t>(length));
}

QByteArray IpcBytes::textAt(const char* record, int offset, int fieldSize)
{
    const char* field = record + offset;
    return QByteArray(field, static_cast<int>(qstrnlen(field, static_cast<uint>(fieldSize))));
}

void IpcBytes::putWideText(QByteArray& record, int offset, int units, const QString& text)
{
    if (!fits(record, offset, units * 2) || units <= 0)
        return;
    std::memset(record.data() + offset, 0, static_cast<size_t>(units) * 2);
    const int length = qMin(text.size(), units - 1);
    for (int i = 0; i < length; ++i)
        qToLittleEndian(static_cast<quint16>(text.at(i).unicode()), record.data() + offset + i * 2);
}

QString IpcBytes::wideTextAt(const char* record, int offset, int units)
{
    QString text;
    for (int i = 0; i < units; ++i) {
        const quint16 unit = qFromLittleEndian<quint16>(record + offset + i * 2);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

void IpcBytes::putBytes(QByteArray& record, int offset, int fieldSize, const QByteArray& bytes)
{
    if (!fits(record, offset, fieldSize))
        return;
    std::memset(record.data() + offset, 0, static_cast<size_t>(fieldSize));
    std::memcpy(record.data() + offset, bytes.constData(), static_cast<size_t>(qMin(bytes.size(), fieldSize)));
}

QByteArray IpcBytes::utf8Prefix(const QString& text, int maxBytes)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return bytes;
    int cut = maxBytes;
    // Step back over continuation bytes so the last character stays whole.
    while (cut > 0 && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    return bytes.left(cut);
}
