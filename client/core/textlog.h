#pragma once

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>

class QTextStream;

// The dated text log: one UTF-8 file per installation, appended across runs, one line
// "[yyyy.MM.dd hh:mm:ss] text" per call. Writers may call from any thread.
class TextLog
{
public:
    using Clock = std::function<QDateTime()>;

    explicit TextLog(Clock clock = &QDateTime::currentDateTime);
    ~TextLog();
    TextLog(const TextLog&) = delete;
    TextLog& operator=(const TextLog&) = delete;

    // Opens (creating) the file for appending; false when it cannot be opened.
    bool open(const QString& filePath);
    bool isOpen() const;
    void write(const QString& text);
    void close();

    static QString formatLine(const QDateTime& time, const QString& text);

private:
    Clock m_clock;
    QFile m_file;
    std::unique_ptr<QTextStream> m_stream;
    mutable QMutex m_lock;
};

struct StartupValues;

// The process's text log, as start-up and the rest of the client use it.
// Once per process: makes the program folder the data folder, opens
// "<data folder><appName>_log.txt" and makes the data folder the current directory. When the
// file cannot be opened the current directory becomes the data folder instead. Sets dataDir,
// creating the folder; the log is written only when "-forcelog" was given. Without a program
// folder (appDir empty) it opens nothing and changes neither dataDir nor the current folder.
void openTextLog(StartupValues& startup);
// Appends one line while the log is open and "-forcelog" was given.
void writeTextLog(const QString& text);
void closeTextLog();
