#include "capturestore.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>

namespace {

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString root() { return ProgramFolder::path() + QStringLiteral("/data/capture"); }

// A member id or a file name as one plain path element.
QString plainName(const QString& text)
{
    QString name = text;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name;
}

bool ownerOnlyFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, kOwnerOnly);
}

} // namespace

QString CaptureStore::currentMember()
{
    const HV::MessengerUI::HVMsgLibInterface* bridge = getMessengerContext()->bridge;
    const HV::Messenger::LoginInfo* login = bridge ? bridge->GetLoginInfo() : nullptr;
    if (!login || login->jid.empty())
        return QStringLiteral("local");
    const QString jid = QString::fromStdString(login->jid);
    return jid.left(jid.indexOf(QLatin1Char('@')) < 0 ? jid.size() : jid.indexOf(QLatin1Char('@')));
}

QString CaptureStore::folder(const QString& memberId)
{
    QString member = plainName(memberId);
    if (member.isEmpty())
        member = QStringLiteral("local");
    const QString path = root() + QLatin1Char('/') + member;
    if (!ownerOnlyFolder(root()) || !ownerOnlyFolder(path))
        return QString();
    return path;
}

QString CaptureStore::reserve(const QString& memberId, const QString& wanted)
{
    const QString dir = folder(memberId);
    if (dir.isEmpty())
        return QString();
    const int cut = qMax(wanted.lastIndexOf(QLatin1Char('/')), wanted.lastIndexOf(QLatin1Char('\\')));
    QString name = plainName(wanted.mid(cut + 1));
    if (name.isEmpty())
        name = QStringLiteral("capture.jpg");
    const QFileInfo parts(name);
    const QString base = parts.completeBaseName();
    const QString suffix = parts.suffix().isEmpty() ? QString() : QLatin1Char('.') + parts.suffix();
    for (int n = 0; n < 1000; ++n) {
        const QString candidate = dir + QLatin1Char('/') + (n == 0 ? base : base + QLatin1Char('_') + QString::number(n)) + suffix;
        QFile file(candidate);
        // Made here and only here: a name another capture holds is never reused.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return candidate;
        }
    }
    return QString();
}

bool CaptureStore::save(const QImage& picture, const QString& path, const QString& format, int quality)
{
    if (picture.isNull() || path.isEmpty())
        return false;
    QImageWriter writer(path, format.toLatin1());
    writer.setQuality(quality);
    if (writer.write(picture))
        return true;
    QFile::remove(path);
    return false;
}

bool CaptureStore::contains(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString store = QDir::cleanPath(QFileInfo(root()).absoluteFilePath()) + QLatin1Char('/');
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(store);
}

void CaptureStore::remove(const QString& path)
{
    if (contains(path))
        QFile::remove(path);
}
