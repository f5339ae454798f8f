#pragma once

#include <QObject>
#include <QString>

// What the command hub and the settings dialog ask of the application object, which registers
// with the hub under "QtSingleApplication". GUI thread.
class ApplicationCommands
{
public:
    virtual ~ApplicationCommands() = default;

    // Brings the client's window to the front.
    virtual void activateClient() = 0;
    virtual void showConfig(int nStartPage) = 0;
    // A game asked for a sign-in with its own authorization code.
    virtual void requestLoginAuthCode(QString gameNumber, QString memberNo, QString authCode, bool hotSwap) = 0;
    virtual bool gotoURLSSO(QString url) = 0;
    // Restarts the client in the language.
    virtual void changeLanguage(QString lang) = 0;
};

#define ApplicationCommands_iid "quarn.client.ApplicationCommands"
Q_DECLARE_INTERFACE(ApplicationCommands, ApplicationCommands_iid)
