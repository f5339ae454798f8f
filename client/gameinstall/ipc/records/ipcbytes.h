#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Byte-level access to the fixed records of the local packet channel. Integers are
// little-endian; text fields are fixed-size byte arrays holding a NUL-terminated string, or a
// string that fills the whole field without terminator. Readers never look past a field's end,
// writers never past the record's end.
class IpcBytes
{
public:
    static void putUInt8(QByteArray& record, int offset, quint8 value);
    static void putUInt16(QByteArray& record, int offset, quint16 value);
    static void putInt32(QByteArray& record, int offset, qint32 value);
    static void putUInt32(QByteArray& record, int offset, quint32 value);
    static void putInt64(QByteArray& record, int offset, qint64 value);

    static quint8 uint8At(const char* record, int offset);
    static quint16 uint16At(const char* record, int offset);
    static qint32 int32At(const char* record, int offset);
    static quint32 uint32At(const char* record, int offset);
    static qint64 int64At(const char* record, int offset);

    // Copies at most `fieldSize` bytes of text into the field; with `terminate` at most
    // fieldSize - 1, so that a zero byte always follows. The rest of the field is zero.
    static void putText(QByteArray& record, int offset, int fieldSize, const QByteArray& text, bool terminate = true);
    // The field's bytes up to its first zero or its end.
    static QByteArray textAt(const char* record, int offset, int fieldSize);
    // UTF-16LE text of at most units - 1 code units and a terminating zero unit.
    static void putWideText(QByteArray& record, int offset, int units, const QString& text);
    static QString wideTextAt(const char* record, int offset, int units);
    // Raw bytes, cut to the field.
    static void putBytes(QByteArray& record, int offset, int fieldSize, const QByteArray& bytes);

    // A UTF-8 text cut to at most maxBytes without splitting a character.
    static QByteArray utf8Prefix(const QString& text, int maxBytes);
};
