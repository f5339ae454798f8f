#pragma once

#include "client/gameinstall/hub/applicationcommands.h"

#include <QObject>
#include <QStringList>

// Stands where the application object is registered with the command hub, recording the
// restart requests it receives.
class LanguageReceiver : public QObject, public ApplicationCommands
{
    Q_OBJECT
    Q_INTERFACES(ApplicationCommands)

public:
    QStringList requests;

    void changeLanguage(QString lang) override { requests.append(lang); }
    void activateClient() override {}
    void showConfig(int) override {}
    void requestLoginAuthCode(QString, QString, QString, bool) override {}
    bool gotoURLSSO(QString) override { return false; }
};
