#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>

// A small HTTP server on 127.0.0.1 for picture fetches: each path answers with its body,
// after failing the first N requests of that path with a 500; unknown paths get a 404.
// It runs on the test's own thread, so the test must spin the event loop while it waits.
class PictureServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit PictureServer(QObject* parent = nullptr);

    bool start();
    QString url(const QString& path) const;
    void setPicture(const QString& path, const QByteArray& body, int failuresFirst = 0);
    int requests(const QString& path) const { return m_requests.value(path); }

    static QByteArray png(int width, int height, const QColor& colour);

private:
    void answer(class QTcpSocket* socket);

    struct Picture
    {
        QByteArray body;
        int failuresLeft = 0;
    };
    QHash<QString, Picture> m_pictures;
    QHash<QString, int> m_requests;
};
