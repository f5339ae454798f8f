#include "packetframer.h"

#include <QtEndian>

#include <cstring>

QByteArray PacketFramer::frame(unsigned short kind, const char* data, unsigned short length)
{
    if (length > kMaxPayload || (length > 0 && data == nullptr))
        return {};
    QByteArray bytes(kHeaderSize + length, Qt::Uninitialized);
    qToLittleEndian<quint16>(kind, bytes.data());
    qToLittleEndian<quint16>(length, bytes.data() + 2);
    if (length > 0)
        memcpy(bytes.data() + kHeaderSize, data, length);
    return bytes;
}

bool PacketFramer::feed(const QByteArray& bytes, std::vector<Packet>& out)
{
    if (m_broken)
        return false;
    m_buffer.append(bytes);
    int offset = 0;
    while (m_buffer.size() - offset >= kHeaderSize) {
        const char* header = m_buffer.constData() + offset;
        const quint16 kind = qFromLittleEndian<quint16>(header);
        const quint16 length = qFromLittleEndian<quint16>(header + 2);
        if (length > kMaxPayload) {
            m_broken = true;
            m_buffer.clear();
            return false;
        }
        if (m_buffer.size() - offset - kHeaderSize < length)
            break;
        out.push_back({kind, m_buffer.mid(offset + kHeaderSize, length)});
        offset += kHeaderSize + length;
    }
    m_buffer.remove(0, offset);
    return true;
}
