#include "platform/os/secretsettings.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>

using Env = SecretSettings::Environment;

namespace {

bool matches(const QString& text, const char* pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern))).match(text).hasMatch();
}

} // namespace

TEST(SecretSettings, BuiltInValuesHaveThePlatformForms)
{
    quarn::test::TempEnv env;
    env.setEnv("HVZU_SETTINGS_FILE", (env.root() + "/absent.ini").toLocal8Bit());
    struct Row { Env environment; int keyLength; int secretLength; };
    const Row rows[] = {{Env::Development, 32, 32}, {Env::Qa, 64, 96}, {Env::Sandbox, 64, 96},
                        {Env::Tirn7, 64, 96}, {Env::Live, 64, 96}};
    for (const Row& row : rows) {
        for (const char* pair : {"launcher", "game", "web"}) {
            const QString key = SecretSettings::value(row.environment, QString(pair) + "AppKey");
            const QString secret = SecretSettings::value(row.environment, QString(pair) + "AppSecret");
            EXPECT_TRUE(matches(key, "[0-9a-f]+")) << pair;
            EXPECT_EQ(key.size(), row.keyLength) << pair;
            EXPECT_TRUE(matches(secret, "[0-9a-f]+")) << pair;
            EXPECT_EQ(secret.size(), row.secretLength) << pair;
        }
        EXPECT_TRUE(matches(SecretSettings::value(row.environment, "passwordKey"), "[0-9a-f]{32}"));
        EXPECT_TRUE(matches(SecretSettings::value(row.environment, "googleClientId"),
                            "[0-9]{12}-[0-9a-z]{32}\\.apps\\.googleusercontent\\.com"));
        EXPECT_TRUE(matches(SecretSettings::value(row.environment, "googleClientSecret"), "[A-Za-z0-9_-]{24}"));
        EXPECT_TRUE(matches(SecretSettings::value(row.environment, "facebookAppId"), "[0-9]{15,16}"));
        EXPECT_TRUE(matches(SecretSettings::value(row.environment, "facebookAppSecret"), "[0-9a-f]{32}"));
    }
    EXPECT_TRUE(matches(SecretSettings::common("credentialFileKey"), "[0-9a-f]{32}"));
    EXPECT_TRUE(matches(SecretSettings::common("deviceKeySeed"), "[0-9A-Fa-f]{32}"));
    EXPECT_EQ(SecretSettings::common("signatureText").size(), 31);
    EXPECT_TRUE(SecretSettings::value(Env::Live, "noSuchKey").isEmpty());
}

TEST(SecretSettings, SandboxAndTirn7ShareTheQaPairsButNotTheSignInRegistrations)
{
    quarn::test::TempEnv env;
    env.setEnv("HVZU_SETTINGS_FILE", (env.root() + "/absent.ini").toLocal8Bit());
    for (const char* key : {"launcherAppKey", "gameAppSecret", "webAppKey", "passwordKey"}) {
        EXPECT_EQ(SecretSettings::value(Env::Sandbox, key), SecretSettings::value(Env::Qa, key)) << key;
        EXPECT_EQ(SecretSettings::value(Env::Tirn7, key), SecretSettings::value(Env::Qa, key)) << key;
        EXPECT_NE(SecretSettings::value(Env::Live, key), SecretSettings::value(Env::Qa, key)) << key;
        EXPECT_NE(SecretSettings::value(Env::Development, key), SecretSettings::value(Env::Live, key)) << key;
    }
    EXPECT_NE(SecretSettings::value(Env::Sandbox, "googleClientId"), SecretSettings::value(Env::Qa, "googleClientId"));
    EXPECT_NE(SecretSettings::value(Env::Tirn7, "facebookAppId"), SecretSettings::value(Env::Sandbox, "facebookAppId"));
}

TEST(SecretSettings, TheSettingsFileReplacesDefaultsKeyByKey)
{
    quarn::test::TempEnv env;
    const QString file = env.writeFile("hvzu_settings.ini",
                                       "[live]\nlauncherAppKey=fromfile\n"
                                       "[qa]\npasswordKey=sharedfromfile\n"
                                       "[common]\ncredentialFileKey=filekey\n");
    const QString liveSecretBefore = SecretSettings::value(Env::Live, "launcherAppSecret");
    env.setEnv("HVZU_SETTINGS_FILE", file.toLocal8Bit());

    EXPECT_EQ(SecretSettings::filePath(), file);
    EXPECT_EQ(SecretSettings::value(Env::Live, "launcherAppKey"), "fromfile");
    EXPECT_EQ(SecretSettings::value(Env::Live, "launcherAppSecret"), liveSecretBefore);
    EXPECT_EQ(SecretSettings::value(Env::Tirn7, "passwordKey"), "sharedfromfile");
    EXPECT_EQ(SecretSettings::common("credentialFileKey"), "filekey");
}

TEST(SecretSettings, WithoutOverrideTheFileSitsBesideTheProgram)
{
    quarn::test::TempEnv env;
    env.setEnv("HVZU_SETTINGS_FILE", "");
    EXPECT_EQ(SecretSettings::filePath(), QCoreApplication::applicationDirPath() + "/hvzu_settings.ini");
}
