#include "rescuethread.h"

#include "rescueexecutethread.h"

#include "client/webapi/serviceenvironment.h"

#include <QFile>
#include <QTimerEvent>

const QString RescueThread::kSpaceSubstitute = QStringLiteral("b@#$b");

RescueThread::RescueThread(const QString& toolFolder)
    : m_toolFolder(toolFolder)
{
}

RescueThread::~RescueThread()
{
    if (m_pollTimer)
        killTimer(m_pollTimer);
    if (m_execute)
        disconnect(m_execute, nullptr, this, nullptr);
    wait();
}

QStringList RescueThread::rescueArguments(const QString& sourceFolder, const QString& installFolder,
                                          const QString& gameCode)
{
    const ServiceEnvironment environment = serviceEnvironment();
    QString source = sourceFolder;
    QString install = installFolder;
    return {source.replace(QLatin1Char(' '), kSpaceSubstitute), install.replace(QLatin1Char(' '), kSpaceSubstitute),
            gameCode, environment.patchApiBaseUrl, environment.downloadBaseUrl};
}

bool RescueThread::isComplete(const QByteArray& content)
{
    QByteArray text = content;
    const int zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    text = text.trimmed();
    return !text.isEmpty() && text.contains("complete");
}

void RescueThread::makeRescueMap(const QString& sourceFolder, const QString& installFolder, const QString& gameCode)
{
    QString folder = installFolder;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_resultPath = folder + QStringLiteral("/__RES/__map_") + gameCode + QStringLiteral(".out");
    m_arguments = rescueArguments(sourceFolder, installFolder, gameCode);
    m_toolEnded = false;

    auto* execute = new RescueExecuteThread(m_toolFolder, m_arguments, m_toolTimeoutMs);
    m_execute = execute;
    connect(execute, &RescueExecuteThread::toolEnded, this, &RescueThread::onToolEnded, Qt::QueuedConnection);
    connect(execute, &QThread::finished, execute, &QObject::deleteLater);
    execute->start(QThread::InheritPriority);
    m_pollTimer = startTimer(kPollMs, Qt::CoarseTimer);
}

void RescueThread::onToolEnded(bool started, bool ok, const QString& reason)
{
    if (!m_pollTimer)
        return;
    if (!started) {
        fail(tr("The repair tool could not be started: %1").arg(reason));
        return;
    }
    if (!ok) {
        fail(tr("The repair tool ended without repairing the game: %1").arg(reason));
        return;
    }
    // The tool is done; the next tick looks at its file one last time.
    m_toolEnded = true;
}

void RescueThread::fail(const QString& reason)
{
    killTimer(m_pollTimer);
    m_pollTimer = 0;
    emit rescueFailed(reason);
}

void RescueThread::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_pollTimer)
        return;
    QFile file(m_resultPath);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        const QByteArray content = file.readAll();
        file.close();
        if (isComplete(content)) {
            killTimer(m_pollTimer);
            m_pollTimer = 0;
            start(QThread::InheritPriority);
            return;
        }
    }
    if (m_toolEnded)
        fail(tr("The repair tool ended without a repair map."));
}

void RescueThread::run()
{
    if (QFile::exists(m_resultPath))
        QFile::remove(m_resultPath);
}
