#include "webpageopener.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

const char* const WebPageOpener::kOpenerProgram = "xdg-open";

namespace {

constexpr int kPortalTimeoutMs = 5000;

// Only a bus that is really there is asked: with no address the bus library would try to start
// one of its own for the X display.
bool sessionBusOffered()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace

// The pages' own folder below it is 0700 either way.
QString WebPageOpener::pagesBase()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
}

WebPageOpener::WebPageOpener(QObject* parent, int keepPageMs)
    : QObject(parent)
    , m_keepPageMs(keepPageMs)
{
}

WebPageOpener::~WebPageOpener() = default;

void WebPageOpener::installForWebPages()
{
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

QString WebPageOpener::folder() const
{
    return m_folder && m_folder->isValid() ? m_folder->path() : QString();
}

bool WebPageOpener::makeFolder()
{
    // Made with the first page, not with the opener: the opener is made before the first
    // window, and a temporary name seeds Qt's shared random generator, which costs the start
    // more than the folder itself.
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>(pagesBase() + '/' + QLatin1String(kFolderPrefix) + QStringLiteral("XXXXXX"));
    return m_folder->isValid();
}

QByteArray WebPageOpener::forwardingPage(const QUrl& url)
{
    // Fully encoded, the address holds no quote, bracket or space; the escape covers the rest.
    const QString address = QString::fromLatin1(url.toEncoded()).toHtmlEscaped();
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                          "<meta name=\"referrer\" content=\"no-referrer\">"
                          "<meta http-equiv=\"refresh\" content=\"0;url=%1\"></head>"
                          "<body><a href=\"%1\">%1</a></body></html>\n")
        .arg(address)
        .toUtf8();
}

bool WebPageOpener::open(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty())
        return false;
    const QString page = writePage(url);
    if (page.isEmpty())
        return false;
    if (openThroughPortal(page) || startOpener(page)) {
        removeLater(page);
        return true;
    }
    remove(page);
    return false;
}

QString WebPageOpener::writePage(const QUrl& url)
{
    if (!makeFolder())
        return QString();
    // Made with O_EXCL and mode 0600 in a folder only we can enter.
    QTemporaryFile file(m_folder->path() + '/' + QLatin1String(kPagePrefix) + QStringLiteral("XXXXXX.html"));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    const QByteArray content = forwardingPage(url);
    const bool written = file.write(content) == content.size() && file.flush();
    const QString path = file.fileName();
    file.close();
    if (!written) {
        QFile::remove(path);
        return QString();
    }
    return path;
}

bool WebPageOpener::openThroughPortal(const QString& page)
{
    if (!sessionBusOffered())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const int fd = ::open(QFile::encodeName(page).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The descriptor object keeps its own copy.
    const QDBusUnixFileDescriptor descriptor(fd);
    ::close(fd);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"));
    call << QString() << QVariant::fromValue(descriptor) << QVariantMap();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kPortalTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, page](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        // A session without the portal says so at once; the opener program takes over.
        if (done->isError() && QFileInfo::exists(page))
            startOpener(page);
    });
    return true;
}

bool WebPageOpener::startOpener(const QString& page)
{
    const QString program = QStandardPaths::findExecutable(QLatin1String(kOpenerProgram));
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {QUrl::fromLocalFile(page).toString()}, m_folder->path());
}

void WebPageOpener::removeLater(const QString& page)
{
    QTimer::singleShot(m_keepPageMs, this, [this, page] { remove(page); });
}

void WebPageOpener::remove(const QString& page)
{
    if (QFile::remove(page))
        emit pageRemoved(page);
}
