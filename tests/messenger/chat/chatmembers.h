#pragma once

// A member's own messenger signed in to the world's messenger server, for the chat tests.
#include "messenger/app/hvmessenger.h"
#include "messenger/app/imediator.h"
#include "messenger/chat/chatmemberinfo.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messengertestenv.h"
#include "messengerworld.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

using HV::MessengerUI::HVMessenger;
using HV::MessengerUI::HVMsgLibInterface;
using quarn::test::MessengerWorld;

// One member's messenger, signed in to the world's server.
class Member
{
public:
    Member(MessengerWorld& world, qint64 no)
    {
        // The platform's addresses too, and its host as the one file host: pictures go
        // through its file service.
        const QJsonObject fields{{"messengerHost", "127.0.0.1"}, {"messengerPort", int(world.port())}};
        const QJsonObject env{{"httpOrigin", world.platform().httpOrigin()},
                              {"httpsOrigin", world.platform().httpsOrigin()},
                              {"fields", fields}};
        const QString file = test.env().writeFile("env.json", QJsonDocument(env).toJson());
        test.env().setEnv("HVZU_ENV_FILE", file.toLocal8Bit());
        test.setSettings("fileHosts=127.0.0.1\n");
        messenger = std::make_unique<HVMessenger>();
        messenger->SetParentWidget(&minParent, &expandParent);
        messenger->Start(MessengerWorld::jid(no), world.token(no), "refresh", 3599);
    }
    bool connected() const
    {
        return QTest::qWaitFor([this] { return messenger->mediator()->connectionState() == 2; }, 15000);
    }
    HVMsgLibInterface* bridge() const { return messenger->GetHVMsgLibInterface(); }

    quarn::test::MessengerTestEnv test;
    QWidget minParent;
    QWidget expandParent;
    std::unique_ptr<HVMessenger> messenger;
};

inline ChatMemberInfo member(qint64 no) { return {QString::fromStdString(MessengerWorld::jid(no)), QString("Member %1").arg(no), {}}; }

} // namespace
