#pragma once

#include "../gamelibrary/libraryfixture.h"

#include "client/records/userinfo.h"
#include "client/mainwindow/mainwindowsession.h"
#include "client/mainwindow/notimanager.h"
#include "client/webapi/webapimemo.h"
#include "client/widgets/qzupopupbox.h"

#include <QSignalSpy>
#include <QTest>

#include <vector>

// The messenger as the main window sees it, recording what it is asked; the messenger host
// that makes the real one comes later.
class RecordingMessenger : public MessengerSession
{
public:
    void setParentWidgets(QWidget*, QWidget*) override { ++parents; }
    void start(const std::string& jid, const std::string& access, const std::string&, int* expiresIn) override
    {
        starts.push_back({jid, access, expiresIn ? *expiresIn : -1});
    }
    void end() override { ++ends; }
    void responseUpdateGameInfo() override { ++gameInfoUpdates; }
    void responseSubscript(const QString& memberId, bool accepted) override { answers.push_back({memberId, accepted}); }

    struct Start
    {
        std::string jid;
        std::string access;
        int expiry;
    };
    int parents = 0;
    int ends = 0;
    int gameInfoUpdates = 0;
    std::vector<Start> starts;
    std::vector<std::pair<QString, bool>> answers;
};

// A signed-in session with the library of LibraryFixture, the member's record and scripted
// message boxes, as the application sets it up before it makes its main window.
class MainWindowFixture : public LibraryFixture
{
protected:
    struct Played
    {
        QString gameCode;
        int version;
    };

    void SetUp() override
    {
        LibraryFixture::SetUp();
        env.setEnv("HOME", env.root().toLocal8Bit());
        env.setEnv("XDG_DESKTOP_DIR", (env.root() + "/Desktop").toLocal8Bit());
        member = HvType::UserInfo::create("US");
        member->memberInfo().member_no = kMember;
        member->setNickname("Kim <i>the bold</i>");
        MainWindowSession::Hooks hooks;
        hooks.user = [this] { return member.get(); };
        hooks.gotoURLSSO = [this](const QString& address) {
            opened << address;
            return true;
        };
        hooks.messenger = [this]() -> MessengerSession* { return withMessenger ? &messenger : nullptr; };
        hooks.checkPurchaseGame = [](const QString&, bool) { return true; };
        hooks.onDownloadResult = [this](const QString&, int&, QString&, const QString&) { return downloadSucceeds; };
        hooks.playGame = [this](const QString& code, int version, const QString&, const QString&) {
            played.push_back({code, version});
        };
        MainWindowSession::install(hooks);
        NotiManager::Instance().reset(true);
        NotiManager::Instance().setNewCount(NotiManager::Notices, 0);
    }

    void TearDown() override
    {
        MainWindowSession::install({});
        LibraryFixture::TearDown();
    }

    // Usage-log records of one action code the collector got.
    int usageCount(const QString& action) const
    {
        int count = 0;
        for (const auto& record : platform->recorder().records("usagelog"))
            count += record.json.toObject().value("action_code").toString() == action;
        return count;
    }
    // Waits until the collector holds at least that many records of the action.
    bool waitUsage(const QString& action, int count = 1) const
    {
        return QTest::qWaitFor([&] { return usageCount(action) >= count; }, 5000);
    }

    std::unique_ptr<HvType::UserInfo> member;
    RecordingMessenger messenger;
    bool withMessenger = true;
    bool downloadSucceeds = true;
    QStringList opened;
    std::vector<Played> played;
    QZupopupBox::TestScript boxes;
};
