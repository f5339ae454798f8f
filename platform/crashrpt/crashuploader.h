#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;

namespace quarn::crash {

// Sends the reports a previous run left in the report folder to the collector, one POST per
// report with the file's bytes as they stand (nothing is added). A report the collector took
// (2xx) is removed, so it goes out once; one that failed waits for the next start.
class CrashUploader : public QObject
{
    Q_OBJECT
public:
    explicit CrashUploader(QObject* parent = nullptr);

    // Starts the uploads; false (and nothing sent) when the address is not http/https.
    // finished() follows in every case where true is answered.
    bool uploadPending(const QString& reportFolder, const QUrl& collector);

    static QStringList pendingReports(const QString& reportFolder);

signals:
    void finished(int sent, int failed);

private:
    void sendNext();

    QNetworkAccessManager* m_network;
    QUrl m_collector;
    QStringList m_queue;
    int m_sent = 0;
    int m_failed = 0;
};

} // namespace quarn::crash
