#include "ziparchive.h"

#include <QtEndian>

#include <zlib.h>

namespace {

constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr int kEndSize = 22;
constexpr int kCentralSize = 46;
constexpr int kLocalSize = 30;

quint16 read16(const QByteArray& b, qint64 at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 read32(const QByteArray& b, qint64 at) { return qFromLittleEndian<quint32>(b.constData() + at); }

void put16(QByteArray& out, quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

bool rawInflate(const char* data, quint32 size, quint32 expected, QByteArray& out)
{
    out = QByteArray(int(expected), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = size;
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = expected;
    const int rc = inflate(&stream, Z_FINISH);
    const bool ok = (rc == Z_STREAM_END) && stream.total_out == expected;
    inflateEnd(&stream);
    return ok;
}

QByteArray rawDeflate(const QByteArray& in)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(in.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    stream.avail_in = uInt(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

bool ZipArchive::open(const QByteArray& bytes)
{
    close();
    if (bytes.size() < kEndSize)
        return false;
    qint64 end = -1;
    // The end record sits in the last 22 bytes plus a comment of at most 65535 bytes.
    for (qint64 at = bytes.size() - kEndSize; at >= 0 && at >= bytes.size() - kEndSize - 0xFFFF; --at) {
        if (read32(bytes, at) == kEndSignature) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return false;
    const quint16 total = read16(bytes, end + 10);
    const quint32 directorySize = read32(bytes, end + 12);
    const quint32 directoryOffset = read32(bytes, end + 16);
    if (quint64(directoryOffset) + directorySize > quint64(end))
        return false;
    QVector<Entry> entries;
    qint64 at = directoryOffset;
    for (int i = 0; i < total; ++i) {
        if (at + kCentralSize > end || read32(bytes, at) != kCentralSignature)
            return false;
        Entry e;
        e.method = read16(bytes, at + 10);
        e.crc = read32(bytes, at + 16);
        e.compressedSize = read32(bytes, at + 20);
        e.size = read32(bytes, at + 24);
        const quint16 nameLength = read16(bytes, at + 28);
        const quint16 extraLength = read16(bytes, at + 30);
        const quint16 commentLength = read16(bytes, at + 32);
        e.localHeaderOffset = read32(bytes, at + 42);
        if (at + kCentralSize + nameLength > end)
            return false;
        e.name = QString::fromUtf8(bytes.constData() + at + kCentralSize, nameLength);
        entries.append(e);
        at += kCentralSize + nameLength + extraLength + commentLength;
    }
    m_bytes = bytes;
    m_entries = entries;
    return true;
}

bool ZipArchive::extract(int index, QByteArray& out) const
{
    if (index < 0 || index >= m_entries.size())
        return false;
    const Entry& e = m_entries.at(index);
    const qint64 local = e.localHeaderOffset;
    if (local + kLocalSize > m_bytes.size() || read32(m_bytes, local) != kLocalSignature)
        return false;
    const qint64 data = local + kLocalSize + read16(m_bytes, local + 26) + read16(m_bytes, local + 28);
    if (data + e.compressedSize > m_bytes.size())
        return false;
    // The sizes are the archive's word, read before anything is allocated for them.
    const bool beyondDeflate = e.method == 8 && quint64(e.size) > quint64(e.compressedSize) * kMaxInflateRatio + 64;
    if (e.size > kMaxEntrySize || beyondDeflate)
        return false;
    if (e.method == 0) {
        if (e.compressedSize != e.size)
            return false;
        out = m_bytes.mid(int(data), int(e.size));
    } else if (e.method == 8) {
        if (!rawInflate(m_bytes.constData() + data, e.compressedSize, e.size, out))
            return false;
    } else {
        return false;
    }
    const quint32 crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(out.constData()), uInt(out.size())));
    return crc == e.crc;
}

void ZipArchive::close()
{
    m_bytes.clear();
    m_entries.clear();
}

void ZipArchive::add(const QString& name, const QByteArray& content)
{
    const QByteArray encodedName = name.toUtf8();
    const QByteArray packed = rawDeflate(content);
    const quint32 crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
    const quint32 offset = quint32(m_written.size());
    auto common = [&](QByteArray& out) {
        put16(out, 20);  // version needed
        put16(out, 0x0800);  // UTF-8 names
        put16(out, 8);
        put16(out, 0);  // time
        put16(out, 0x21);  // date: 1980-01-01
        put32(out, crc);
        put32(out, quint32(packed.size()));
        put32(out, quint32(content.size()));
        put16(out, quint16(encodedName.size()));
        put16(out, 0);
    };
    put32(m_written, kLocalSignature);
    common(m_written);
    m_written.append(encodedName).append(packed);

    put32(m_directory, kCentralSignature);
    put16(m_directory, 20);  // made by
    common(m_directory);
    put16(m_directory, 0);  // comment
    put16(m_directory, 0);  // disk
    put16(m_directory, 0);  // internal attributes
    put32(m_directory, 0);  // external attributes
    put32(m_directory, offset);
    m_directory.append(encodedName);
    ++m_writtenCount;
}

QByteArray ZipArchive::finish()
{
    QByteArray out = m_written;
    const quint32 directoryOffset = quint32(out.size());
    out.append(m_directory);
    put32(out, kEndSignature);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(m_writtenCount));
    put16(out, quint16(m_writtenCount));
    put32(out, quint32(m_directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    m_written.clear();
    m_directory.clear();
    m_writtenCount = 0;
    return out;
}
