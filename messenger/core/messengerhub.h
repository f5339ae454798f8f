#pragma once

#include "gameinfo.h"
#include "signinrecord.h"

#include <QObject>

#include <map>

namespace HV {
namespace MessengerUI {

// What the messenger's parts ask of the hub that hosts them: the member's sign-in and the
// requests that go on to the client. The parts reach it through the messenger context; the
// messenger's wiring (the mediator) answers, so no lower folder knows it.
class MessengerHub : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual const SignInRecord& signInRecord() const = 0;
    virtual void onDuplicateLogin() = 0;
    virtual void setPanelFixed(bool fixed, bool lock) = 0;
    virtual void pushData(const char* text, int length) = 0;
    virtual void requestSubscript(const char* id, int idLength, const char* nickname, int nicknameLength,
                                  long long requestTime) = 0;
    virtual void requestSubscriptAck(const char* id, int idLength, bool accepted) = 0;
    virtual void requestGameInfo(std::map<int, GameInfo*>* games) = 0;

signals:
    // The host's game records changed: lists that show games ask for them again.
    void signal_updateGameInfo();
};

} // namespace MessengerUI
} // namespace HV
