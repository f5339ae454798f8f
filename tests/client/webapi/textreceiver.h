#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Takes replies by slot name, the way the client's dialogs receive them.
class TextReceiver : public QObject
{
    Q_OBJECT

public:
    QStringList results;

public slots:
    void onResult(const QString& text)
    {
        results.append(text);
        emit received();
    }

signals:
    void received();
};
