#include "client/webapi/environment.h"

#include "tempenv.h"

#include <gtest/gtest.h>

namespace {

struct ColumnCase
{
    const char* description;
    const char* name;
    const char* domainPrefix;
    int patchApiPort;
    int memoApiPort;
    const char* ironvigil;
    const char* duskhammer;
    const char* thornquay;
};

const ColumnCase kColumns[] = {
    {"env_live selects live", "env_live", "hvzu.example", 80, 80, "8", "11", "14"},
    {"env_qa selects QA", "env_qa", "hvzu-qa.example", 80, 80, "103", "195", "214"},
    {"env_sandbox selects sandbox", "env_sandbox", "hvzu-sandbox.example", 80, 80, "103", "223", "229"},
    {"env_tirn7 selects TIRN7", "env_tirn7", "hvzu-tirn7.example", 80, 80, "103", "223", "229"},
    {"a name differing only in case selects development", "Env_Live", "hvzu-dev.example", 20264, 443, "203", "201", "278"},
    {"an unknown name selects development", "env_prod", "hvzu-dev.example", 20264, 443, "203", "201", "278"},
    {"the empty name selects development", "", "hvzu-dev.example", 20264, 443, "203", "201", "278"},
};

} // namespace

TEST(Environment, EachNameSelectsItsColumn)
{
    for (const ColumnCase& row : kColumns) {
        const ServiceEnvironment e = buildEnvironment(row.name);
        EXPECT_EQ(e.domain, row.domainPrefix) << row.description;
        EXPECT_EQ(e.patchApiPort, row.patchApiPort) << row.description;
        EXPECT_EQ(e.memoApiPort, row.memoApiPort) << row.description;
        EXPECT_EQ(e.ironvigilGameNo, row.ironvigil) << row.description;
        EXPECT_EQ(e.duskhammerGameNo, row.duskhammer) << row.description;
        EXPECT_EQ(e.thornquayGameNo, row.thornquay) << row.description;
        EXPECT_EQ(e.authBaseUrl, "https://auth." + e.domain) << row.description;
        EXPECT_EQ(e.liveVersionUrl, "http://patch." + e.domain + "/apiv1/get_live_version") << row.description;
    }
}

TEST(Environment, Tirn7BorrowsTheSandboxCollectorAndMessengerButKeepsItsOwnServers)
{
    const ServiceEnvironment tirn7 = buildEnvironment("env_tirn7");
    const ServiceEnvironment sandbox = buildEnvironment("env_sandbox");
    EXPECT_EQ(tirn7.crashUploadUrl, sandbox.crashUploadUrl);
    EXPECT_EQ(tirn7.messengerHost, sandbox.messengerHost);
    EXPECT_NE(tirn7.domain, sandbox.domain);
    EXPECT_NE(tirn7.downloadBaseUrl, sandbox.downloadBaseUrl);
    EXPECT_NE(tirn7.patchApiBaseUrl, sandbox.patchApiBaseUrl);
    EXPECT_TRUE(tirn7.downloadBaseUrl.endsWith("/game"));
}

// The code games read from the shared user block.
TEST(Environment, EnvironmentCodes)
{
    struct Case { const char* name; const char* environment; int code; };
    const Case cases[] = {
        {"qa", "env_qa", 2}, {"sandbox", "env_sandbox", 3}, {"live", "env_live", 4}, {"TIRN7", "env_tirn7", 5},
        {"an unknown name is development", "env_dev", 1}, {"names are case-sensitive", "ENV_LIVE", 1},
        {"the empty name is development", "", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(environmentCode(c.environment), c.code) << c.name;
}

TEST(Environment, DevelopmentNamesItsDownloadApiHostWithThePort)
{
    const ServiceEnvironment dev = buildEnvironment("");
    EXPECT_TRUE(dev.patchApiBaseUrl.startsWith("http://"));
    EXPECT_TRUE(dev.patchApiBaseUrl.endsWith(":20264/apiv1"));
    EXPECT_TRUE(dev.downloadBaseUrl.endsWith("/zu"));
    EXPECT_EQ(dev.crashUploadUrl, buildEnvironment("env_qa").crashUploadUrl);
}

TEST(Environment, SharedPairsAreTheSameForQaSandboxAndTirn7)
{
    const ServiceEnvironment qa = buildEnvironment("env_qa");
    for (const char* name : {"env_sandbox", "env_tirn7"}) {
        const ServiceEnvironment e = buildEnvironment(name);
        EXPECT_EQ(e.launcherAppKey, qa.launcherAppKey) << name;
        EXPECT_EQ(e.gameAppSecret, qa.gameAppSecret) << name;
        EXPECT_EQ(e.webAppKey, qa.webAppKey) << name;
        EXPECT_EQ(e.passwordKey, qa.passwordKey) << name;
    }
    EXPECT_NE(buildEnvironment("env_live").launcherAppKey, qa.launcherAppKey);
    EXPECT_NE(buildEnvironment("").launcherAppKey, qa.launcherAppKey);
}

TEST(Environment, AddressesMeantForAppendingEndReadyForTheValue)
{
    const ServiceEnvironment e = buildEnvironment("env_live");
    EXPECT_TRUE(e.memberBlockUrl.endsWith("/block?user_id="));
    EXPECT_TRUE(e.memberSnsRegisterUrl.endsWith("/register?sns_type="));
    EXPECT_TRUE(e.memberItemUrl.endsWith("/member/v1.0/"));
    EXPECT_FALSE(e.supportUrl.endsWith("/"));
    EXPECT_EQ(e.webTimelineUrl, "http://www." + e.domain + "/#/timeline/");
    EXPECT_EQ(e.directxDownloadPageEn, "https://www.microsoft.com/en-us/download/confirmation.aspx?id=35");
}

TEST(Environment, OverridesMoveEveryDeploymentAddressToTheTestOrigins)
{
    ServiceEnvironment e = buildEnvironment("env_live");
    const QString collectorBefore = e.usageLogUrl;
    const QByteArray document = R"({"httpOrigin": "http://127.0.0.1:4100", "httpsOrigin": "https://127.0.0.1:4200/",
        "ports": {"patchApiPort": 4100, "memoApiPort": "4100"},
        "fields": {"publicIpUrl": "http://127.0.0.1:4100/ip", "messengerHost": "localhost", "noSuchField": 1}})";
    ASSERT_TRUE(applyEnvironmentOverrides(e, document));

    EXPECT_EQ(e.authBaseUrl, "https://127.0.0.1:4200");
    EXPECT_EQ(e.memberBlockUrl, "https://127.0.0.1:4200/block?user_id=");
    EXPECT_EQ(e.webTimelineUrl, "http://127.0.0.1:4100/#/timeline/");
    EXPECT_EQ(e.memoGetUrl, "https://127.0.0.1:4200/memo/v2.0/get") << "the memo requests carry the token";
    EXPECT_EQ(e.gameApiUrl, "https://127.0.0.1:4200/game/v1.0");
    EXPECT_EQ(e.gameLogUrl, "https://127.0.0.1:4200/game/setgamelog");
    EXPECT_EQ(e.patchApiBaseUrl, "http://127.0.0.1:4100/apiv1");
    EXPECT_EQ(e.patchApiPort, 4100);
    EXPECT_EQ(e.memoApiPort, 4100);
    EXPECT_EQ(e.publicIpUrl, "http://127.0.0.1:4100/ip");
    EXPECT_EQ(e.messengerHost, "localhost");
    EXPECT_EQ(e.usageLogUrl, collectorBefore);
    EXPECT_EQ(e.googleAuthUrl, "https://accounts.google.com/o/oauth2/v2/auth");
}

TEST(Environment, ABrokenOverrideChangesNothing)
{
    ServiceEnvironment e = buildEnvironment("env_live");
    const QString before = e.authBaseUrl;
    EXPECT_FALSE(applyEnvironmentOverrides(e, "not json"));
    EXPECT_FALSE(applyEnvironmentOverrides(e, "[1,2]"));
    EXPECT_EQ(e.authBaseUrl, before);
}

TEST(Environment, InitAppliesTheEnvFileAndSettingsFile)
{
    quarn::test::TempEnv env;
    env.setEnv("HVZU_SETTINGS_FILE", env.writeFile("s.ini", "[live]\npasswordKey=abc\n").toLocal8Bit());
    env.setEnv("HVZU_ENV_FILE",
               env.writeFile("env.json", R"({"httpsOrigin": "https://127.0.0.1:9", "fields": {"usageLogUrl": "http://127.0.0.1:8/quarn"}})")
                   .toLocal8Bit());
    initEnvironment("env_live");
    EXPECT_EQ(serviceEnvironment().passwordKey, "abc");
    EXPECT_EQ(serviceEnvironment().authBaseUrl, "https://127.0.0.1:9");
    EXPECT_EQ(serviceEnvironment().usageLogUrl, "http://127.0.0.1:8/quarn");
    EXPECT_EQ(serviceEnvironment().ironvigilGameNo, "8");

    env.setEnv("HVZU_ENV_FILE", (env.root() + "/missing.json").toLocal8Bit());
    initEnvironment("env_live");
    EXPECT_EQ(serviceEnvironment().authBaseUrl, "https://auth.hvzu.example");
}
