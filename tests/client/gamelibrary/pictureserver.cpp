#include "pictureserver.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTcpSocket>

PictureServer::PictureServer(QObject* parent)
    : QTcpServer(parent)
{
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool PictureServer::start()
{
    return listen(QHostAddress::LocalHost, 0);
}

QString PictureServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void PictureServer::setPicture(const QString& path, const QByteArray& body, int failuresFirst)
{
    m_pictures.insert(path, {body, failuresFirst});
}

QByteArray PictureServer::png(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void PictureServer::answer(QTcpSocket* socket)
{
    const QByteArray head = socket->peek(socket->bytesAvailable());
    if (!head.contains("\r\n\r\n"))
        return;
    socket->readAll();
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = words.size() > 1 ? QString::fromLatin1(words.at(1)) : QString();
    ++m_requests[path];

    QByteArray status = "404 Not Found";
    QByteArray body = "missing";
    QByteArray type = "text/plain";
    auto it = m_pictures.find(path);
    if (it != m_pictures.end()) {
        if (it->failuresLeft > 0) {
            --it->failuresLeft;
            status = "500 Internal Server Error";
            body = "busy";
        } else {
            status = "200 OK";
            body = it->body;
            type = "image/png";
        }
    }
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
