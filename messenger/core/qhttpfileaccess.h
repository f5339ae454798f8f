#pragma once

#include <QNetworkAccessManager>

// The network manager the file transfer is built on.
class QHttpFileAccess : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit QHttpFileAccess(QObject* parent) : QNetworkAccessManager(parent) {}
};
