#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace quarn::test {

// A private X server (Xvfb, no window manager) for the cases that need what only a real
// display does, such as building a window's native window anew. Ends with the object.
class PrivateXServer
{
public:
    PrivateXServer() = default;
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    ~PrivateXServer()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // False when there is no Xvfb or it did not come up.
    bool start(const QString& screen = QStringLiteral("1600x1000x24"))
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return false;
        // -noreset: an X server resets when its last client leaves, and a test that connects
        // again at that moment is refused.
        m_server.start(QStringLiteral("Xvfb"),
                       {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", screen});
        if (!m_server.waitForStarted(5000))
            return false;
        // The number ends with a newline; a read before it may hold only its first digits.
        QByteArray printed;
        while (!printed.contains('\n') && m_server.waitForReadyRead(10000))
            printed += m_server.readAllStandardOutput();
        const QByteArray number = printed.trimmed();
        if (printed.contains('\n') && !number.isEmpty())
            m_name = ":" + number;
        return !m_name.isEmpty();
    }

    QByteArray name() const { return m_name; }

private:
    QProcess m_server;
    QByteArray m_name;
};

} // namespace quarn::test
