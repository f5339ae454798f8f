#pragma once

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>

// The per-run message log: Qt's critical, fatal and informational messages (debug and warning
// messages are dropped) go to one file per message type and run in a "log" folder, and each
// line is mirrored to standard error. When the folder cannot be written, standard error is
// told once and the log goes on without files.
class MessageLog
{
public:
    using Clock = std::function<QDateTime()>;
    using Sink = std::function<void(const QByteArray&)>;

    // `folder` is the log folder with a trailing "/".
    explicit MessageLog(const QString& folder, Clock clock = &QDateTime::currentDateTime,
                        Sink mirror = Sink());
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    void setEnabled(bool enabled);
    // Writes one message; the caller aborts after a fatal one.
    void write(QtMsgType type, const QMessageLogContext& context, const QString& message);

    static QString formatLine(const QDateTime& time, const QString& message, const char* file, int line,
                              const char* function);
    // "hvquarn.log.CRITICAL.2017-03-02_14-03-07.512.txt" for a critical file opened then.
    static QString fileName(QtMsgType type, const QDateTime& opened);
    static QString prefix(QtMsgType type);

private:
    QFile* fileFor(QtMsgType type);
    void reportUnwritable();

    QString m_folder;
    Clock m_clock;
    Sink m_mirror;
    bool m_enabled = false;
    bool m_unwritableReported = false;
    std::array<std::unique_ptr<QFile>, 5> m_files;
    QMutex m_lock;
};

// The process's message log, in "log/" beside the program.
void setMessageLogEnabled(bool enabled);
void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
