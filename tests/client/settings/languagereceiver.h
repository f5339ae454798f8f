#pragma once

#include <QObject>
#include <QStringList>

// Stands where the application object is registered with the command hub, recording the
// restart requests it receives.
class LanguageReceiver : public QObject
{
    Q_OBJECT

public:
    QStringList requests;

public slots:
    void changeLanguage(QString lang) { requests.append(lang); }
};
