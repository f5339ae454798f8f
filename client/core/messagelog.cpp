#include "messagelog.h"

#include "fileconstants.h"

#include "platform/os/programpath.h"

#include <QDir>
#include <QMutexLocker>

#include <cstdio>
#include <cstdlib>

namespace {

struct LevelPrefix
{
    int level;
    QString prefix;
};

// Indexed by Qt's message type number.
const LevelPrefix kPrefixes[] = {
    {0, QStringLiteral("hvquarn.log.DEBUG.")},
    {1, QStringLiteral("hvquarn.log.WARNING.")},
    {2, QStringLiteral("hvquarn.log.CRITICAL.")},
    {3, QStringLiteral("hvquarn.log.FATAL.")},
    {4, QStringLiteral("hvquarn.log.INFO.")},
};

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd_hh-mm-ss.zzz");

int indexOf(QtMsgType type)
{
    const int index = static_cast<int>(type);
    return index >= 0 && index < 5 ? index : -1;
}

void writeToStderr(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

MessageLog::MessageLog(const QString& folder, Clock clock, Sink mirror)
    : m_folder(folder)
    , m_clock(std::move(clock))
    , m_mirror(mirror ? std::move(mirror) : Sink(&writeToStderr))
{
}

void MessageLog::setEnabled(bool enabled)
{
    QMutexLocker locker(&m_lock);
    m_enabled = enabled;
}

QString MessageLog::prefix(QtMsgType type)
{
    const int index = indexOf(type);
    return index < 0 ? QString() : kPrefixes[index].prefix;
}

QString MessageLog::fileName(QtMsgType type, const QDateTime& opened)
{
    return prefix(type) + opened.toString(kTimeFormat) + QStringLiteral(".txt");
}

QString MessageLog::formatLine(const QDateTime& time, const QString& message, const char* file, int line,
                               const char* function)
{
    return QStringLiteral("[ %1 ] : %2 (%3:%4, %5) \r\n")
        .arg(time.toString(kTimeFormat), message, QString::fromLocal8Bit(file ? file : ""),
             QString::number(line), QString::fromLocal8Bit(function ? function : ""));
}

void MessageLog::reportUnwritable()
{
    if (m_unwritableReported)
        return;
    m_unwritableReported = true;
    const QString text = m_folder.isEmpty()
                             ? QStringLiteral("The program's folder cannot be known, so there is no message log folder; "
                                              "messages go to standard error only.\n")
                             : QStringLiteral("The message log folder %1 cannot be written; messages go to standard "
                                              "error only.\n")
                                   .arg(m_folder);
    m_mirror(text.toLocal8Bit());
}

QFile* MessageLog::fileFor(QtMsgType type)
{
    std::unique_ptr<QFile>& file = m_files[static_cast<size_t>(indexOf(type))];
    if (file)
        return file->isOpen() ? file.get() : nullptr;
    file = std::make_unique<QFile>();
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder)) {
        reportUnwritable();
        return nullptr;
    }
    file->setFileName(m_folder + fileName(type, m_clock()));
    if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        reportUnwritable();
        return nullptr;
    }
    return file.get();
}

void MessageLog::write(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg || type == QtWarningMsg || indexOf(type) < 0)
        return;
    QMutexLocker locker(&m_lock);
    if (!m_enabled)
        return;
    const QByteArray line = formatLine(m_clock(), message, context.file, context.line, context.function).toLocal8Bit();
    QFile* file = fileFor(type);
    if (file) {
        file->write(line);
        file->flush();
    }
    // A fatal message that reached its file ends the process without the mirror; one that
    // reached no file must still be seen somewhere.
    if (type != QtFatalMsg || !file)
        m_mirror(line);
}

namespace {

MessageLog& processMessageLog()
{
    static MessageLog log(ProgramPath::folder().isEmpty() ? QString()
                                                          : ProgramPath::folder() + Files::kMessageLogFolder);
    return log;
}

} // namespace

void setMessageLogEnabled(bool enabled)
{
    processMessageLog().setEnabled(enabled);
}

void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    processMessageLog().write(type, context, message);
    if (type == QtFatalMsg)
        std::abort();
}
