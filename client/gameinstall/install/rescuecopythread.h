#pragma once

#include <QString>
#include <QThread>

#include <atomic>

// Copies an existing installation into the new install folder on its own thread. The cancel
// flag is read before every file and folder, so a cancel stops the copy after the current file.
class RescueCopyThread : public QThread
{
    Q_OBJECT

public:
    RescueCopyThread(const QString& source, const QString& destination);
    ~RescueCopyThread() override;

    void cancel() { m_cancel.store(true); }

protected:
    void run() override;

private:
    bool copyRecursively(const QString& source, const QString& destination);

    const QString m_source;
    const QString m_destination;
    std::atomic<bool> m_cancel{false};
};
