#include "textlog.h"

#include "fileconstants.h"
#include "startupvalues.h"

#include <QDir>
#include <QMutexLocker>
#include <QTextStream>

#include <atomic>

TextLog::TextLog(Clock clock)
    : m_clock(std::move(clock))
{
}

TextLog::~TextLog()
{
    close();
}

bool TextLog::open(const QString& filePath)
{
    QMutexLocker locker(&m_lock);
    if (m_stream)
        return true;
    m_file.setFileName(filePath);
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text))
        return false;
    m_stream = std::make_unique<QTextStream>(&m_file);
    m_stream->setCodec("UTF-8");
    return true;
}

bool TextLog::isOpen() const
{
    QMutexLocker locker(&m_lock);
    return m_stream != nullptr;
}

void TextLog::write(const QString& text)
{
    const QDateTime now = m_clock();
    QMutexLocker locker(&m_lock);
    if (!m_stream)
        return;
    *m_stream << formatLine(now, text);
    m_stream->flush();
}

void TextLog::close()
{
    QMutexLocker locker(&m_lock);
    m_stream.reset();
    m_file.close();
}

QString TextLog::formatLine(const QDateTime& time, const QString& text)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QChar('0')); };
    return QStringLiteral("[%1.%2.%3 %4:%5:%6] %7\n")
        .arg(QString::number(date.year()), two(date.month()), two(date.day()), two(clock.hour()),
             two(clock.minute()), two(clock.second()), text);
}

namespace {

TextLog& processTextLog()
{
    static TextLog log;
    return log;
}

// Whether "-forcelog" was given to the run that opened the log; written before the log opens.
std::atomic_bool& textLogWanted()
{
    static std::atomic_bool wanted{false};
    return wanted;
}

void setDataDir(StartupValues& startup, const QString& folder)
{
    startup.dataDir = folder;
    if (!folder.isEmpty())
        QDir().mkpath(folder);
}

} // namespace

void openTextLog(StartupValues& startup)
{
    TextLog& log = processTextLog();
    // Without a program folder there is no log and no data folder: a log named "_log.txt" in
    // whatever folder the program was started from is no log of this installation.
    if (log.isOpen() || startup.appDir.isEmpty())
        return;
    const QString kept = startup.dataDir;
    setDataDir(startup, startup.appDir);
    if (!log.open(startup.dataDir + startup.appName + Files::kTextLogSuffix))
        setDataDir(startup, kept);
    setDataDir(startup, QDir(startup.dataDir).absolutePath() + '/');
    QDir::setCurrent(startup.dataDir);
    textLogWanted() = startup.forceLog;
}

void writeTextLog(const QString& text)
{
    if (!textLogWanted())
        return;
    processTextLog().write(text);
}

void closeTextLog()
{
    processTextLog().close();
    textLogWanted() = false;
}
