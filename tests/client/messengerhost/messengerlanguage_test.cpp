// The messenger's texts follow the client's language, even where the saved settings name the
// other one (the registry's language applies to one start only).
#include "client/messengerhost/messengermanager.h"
#include "client/messengerhost/library/hvmessengerlibrary.h"

#include "messenger/core/programfolder.h"
#include "tests/support/tempenv.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using HV::MessengerUI::MessengerManager;

namespace {

QString offlineNotice()
{
    return QCoreApplication::translate("ChatRoom", "%1 are offline.\n Reconnection, chatting again the proceeding.")
        .arg("Mira");
}

QString lastSeen() { return QCoreApplication::translate("MyFriendTree", "%1 minute ago").arg(5); }

// Starts the messenger host for a client in clientLanguage while the settings file says savedLanguage.
void hostIn(const char* clientLanguage, const char* savedLanguage)
{
    quarn::test::TempEnv env;
    env.writeFile("program/zuconf.json",
                  QByteArray(R"({"general": {"lang": ")") + savedLanguage + R"("}, "messenger": {}})");
    ProgramFolder::set(env.programDir());
    MessengerManager::Host host;
    host.language = QString::fromLatin1(clientLanguage);
    host.library = [] { return std::make_unique<HV::MessengerUI::HVMessengerLibrary>(); };
    MessengerManager manager(std::move(host));
    ProgramFolder::set(QString());
}

TEST(MessengerLanguage, EnglishClientGetsTheEnglishTexts)
{
    hostIn("en", "ko");
    EXPECT_EQ(offlineNotice(), "Mira is offline.\nThe chat continues once they are back online.");
    EXPECT_EQ(lastSeen(), "5 min ago");
}

TEST(MessengerLanguage, KoreanClientGetsTheKoreanTexts)
{
    hostIn("ko", "en");
    EXPECT_EQ(lastSeen(), QString::fromUtf8("5분 전"));
    EXPECT_FALSE(offlineNotice().contains("Reconnection")) << offlineNotice().toStdString();
}

} // namespace
