#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A small zip reader over bytes held in memory and a writer of the same format, enough for the
// messenger's resource pack: stored and deflated entries, no encryption, no zip64.
class ZipArchive
{
public:
    struct Entry
    {
        QString name;
        quint16 method = 0;
        quint32 crc = 0;
        quint32 compressedSize = 0;
        quint32 size = 0;
        quint32 localHeaderOffset = 0;
    };

    // The largest entry we inflate, and what deflate can gain at best (about 1032:1): a size
    // field beyond either is damage, not content.
    static constexpr quint32 kMaxEntrySize = 64 * 1024 * 1024;
    static constexpr quint64 kMaxInflateRatio = 1032;

    // Reading: false when the bytes hold no readable central directory.
    bool open(const QByteArray& bytes);
    int count() const { return m_entries.size(); }
    const Entry& entry(int index) const { return m_entries.at(index); }
    // Inflates one entry; false when its data is damaged, its size is beyond the bounds or its
    // checksum does not match.
    bool extract(int index, QByteArray& out) const;
    void close();

    // Writing: entries are deflated; finish() returns the whole archive.
    void add(const QString& name, const QByteArray& content);
    QByteArray finish();

private:
    QByteArray m_bytes;
    QVector<Entry> m_entries;
    QByteArray m_written;
    QByteArray m_directory;
    int m_writtenCount = 0;
};
