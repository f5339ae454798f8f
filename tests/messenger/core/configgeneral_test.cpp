// The messenger's language: the translations every contributor drops into the messenger's
// translation folder are built into one file per language, which setting the language installs.
#include "messenger/core/qlocalconfig.h"
#include "messengertestenv.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(ConfigGeneral, TheChosenLanguageTranslatesTheMessengerAndAnotherOneTakesItBack)
{
    quarn::test::MessengerTestEnv env(false);
    ASSERT_TRUE(QFile::exists(":/language/hvmessenger_ko.qm"));
    const struct
    {
        const char* lang;
        const char* cancel;
        const char* loading;
    } cases[] = {
        {"ko", "취소", "불러오는 중입니다."},
        {"en", "Cancel", "Loading..."},
        {"ko", "취소", "불러오는 중입니다."},
        {"xx", "Cancel", "loading."},
    };
    for (const auto& c : cases) {
        QLocalConfig::Destroy();
        env.writeFile("zuconf.json", QByteArray(R"({"general": {"lang": ")") + c.lang + R"("}, "messenger": {}})");
        ASSERT_TRUE(QLocalConfig::Instance()->load()) << c.lang;
        EXPECT_EQ(QCoreApplication::translate("CommonMsgBox", "Cancel"), QString::fromUtf8(c.cancel)) << c.lang;
        EXPECT_EQ(QCoreApplication::translate("HV::MessengerUI::LoadingWidget", "loading."),
                  QString::fromUtf8(c.loading))
            << c.lang;
    }
    QLocalConfig::Destroy();
    EXPECT_EQ(QCoreApplication::translate("CommonMsgBox", "Cancel"), QString("Cancel"));
}

TEST(ConfigGeneral, TheHostsLanguageStandsOverTheConfigurationFile)
{
    quarn::test::MessengerTestEnv env(false);
    QLocalConfig::Destroy();
    env.writeFile("zuconf.json", R"({"general": {"lang": "en"}, "messenger": {}})");
    QLocalConfig::Instance()->setLanguage("ko");
    ASSERT_TRUE(QLocalConfig::Instance()->load()) << "a configuration update";
    EXPECT_EQ(QCoreApplication::translate("CommonMsgBox", "Cancel"), QString::fromUtf8("취소"));
    QLocalConfig::Destroy();
}

} // namespace
