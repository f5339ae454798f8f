#include "loginfile.h"

#include "platform/hvencrypt/hvencrypt.h"
#include "platform/os/secretsettings.h"

#include <QFile>
#include <QSaveFile>
#include <QtGlobal>

namespace {

constexpr int kLengthDigits = 3;
constexpr int kLengthModulo = 256;

std::string fileKey()
{
    return SecretSettings::common(QStringLiteral("credentialFileKey")).toStdString();
}

QString lengthPrefixed(const QString& text)
{
    const int length = text.size() % kLengthModulo;
    return QStringLiteral("%1").arg(length, kLengthDigits, 10, QLatin1Char('0')) + text.left(length);
}

} // namespace

QString LoginFile::makeRecord(const QString& id, const QString& credential)
{
    return lengthPrefixed(id) + lengthPrefixed(credential);
}

void LoginFile::parseRecord(const QString& record, QString* id, QString* credential)
{
    const int idLength = record.mid(0, kLengthDigits).toInt();
    *id = record.mid(kLengthDigits, idLength);
    const int credentialAt = kLengthDigits + idLength;
    const int credentialLength = record.mid(credentialAt, kLengthDigits).toInt();
    *credential = record.mid(credentialAt + kLengthDigits, credentialLength);
}

bool LoginFile::write(const QString& path, const QString& id, const QString& credential)
{
    const std::string sealed = EncryptAES(makeRecord(id, credential).toUtf8().toStdString(), fileKey());
    QSaveFile file(path);
    if (sealed.empty() || !file.open(QIODevice::WriteOnly)) {
        qWarning("failed to open destination file.");
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(sealed.data(), qint64(sealed.size()));
    if (!file.commit()) {
        qWarning("failed to open destination file.");
        return false;
    }
    // A file that existed before keeps its old mode through the replacement; tighten it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool LoginFile::read(const QString& path, QString* id, QString* credential)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("failed to open source file.");
        return false;
    }
    const QByteArray sealed = file.readAll();
    file.close();
    std::string plain;
    if (!DecryptAES(sealed.toStdString(), fileKey(), plain)) {
        qWarning("saved sign-in file is not readable with this key.");
        return false;
    }
    parseRecord(QString::fromUtf8(plain.data(), int(plain.size())), id, credential);
    return true;
}
