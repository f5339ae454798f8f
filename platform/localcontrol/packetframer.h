#pragma once

#include <QByteArray>

#include <vector>

// Packets on a local control socket, one after another:
//   kind    2 bytes, little-endian
//   length  2 bytes, little-endian: the number of payload bytes that follow
//   payload `length` bytes
// The length comes before the payload so a reader can find the end of each packet in the
// byte stream. Payloads above kMaxPayload are refused on both sides; no record of the
// protocol comes near it.
class PacketFramer
{
public:
    static constexpr int kHeaderSize = 4;
    static constexpr int kMaxPayload = 32 * 1024;

    struct Packet
    {
        unsigned short kind = 0;
        QByteArray payload;
    };

    // One framed packet, or an empty array when the payload is too large.
    static QByteArray frame(unsigned short kind, const char* data, unsigned short length);

    // Takes the next bytes read from the socket and appends every packet they complete to
    // `out`; a packet split across reads waits here for its rest. Returns false once the
    // stream announced a payload above the limit: the stream is then beyond repair and every
    // later call returns false too.
    bool feed(const QByteArray& bytes, std::vector<Packet>& out);

    bool broken() const { return m_broken; }
    int pendingBytes() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
    bool m_broken = false;
};
