#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <memory>

// One JSON document kept in a file sealed with the messenger's file pair (CryptFileDevice),
// with lookups over an array of objects keyed by "jid" that a subclass exposes.
class CJson
{
public:
    CJson() = default;
    virtual ~CJson();
    CJson(const CJson&) = delete;
    CJson& operator=(const CJson&) = delete;

    // False when the file does not exist; a file that cannot be opened (another pair, a damaged
    // header) is removed and gives false. Text that is not JSON loads as a null document.
    bool load(const QString& path);
    // False without a document, when the file cannot be written, or when it did not take every
    // byte (a full disk): a short write is a failed save, and the file keeps what it held.
    bool save(const QString& path);
    bool parse(const char* data, int length);
    bool reset();

    bool hasKey(const QString& key) const;
    QJsonObject findObject(const QString& key, const QString& value) const;
    QJsonObject findByJid(const QString& jid) const { return findObject(QStringLiteral("jid"), jid); }
    void replaceEntry(const QJsonObject& entry);
    bool addJid(const QString& jid);
    bool contains(const QString& key, const QString& value) const { return !findObject(key, value).isEmpty(); }
    bool containsJid(const QString& jid) const { return contains(QStringLiteral("jid"), jid); }

protected:
    virtual QJsonArray* entries() { return nullptr; }
    const QJsonArray* constEntries() const { return const_cast<CJson*>(this)->entries(); }
    QJsonDocument* document() const { return m_document.get(); }

private:
    static bool writeSealed(const QString& path, const QByteArray& text);

    std::unique_ptr<QJsonDocument> m_document;
};
