#include "recordinghandler.h"
#include "tempenv.h"
#include "testbytes.h"

#include "testplatform/gameversionfixture.h"
#include "testplatform/testplatform.h"

#include "platform/http/httpclient.h"
#include "vex/metaparser.h"
#include "vex/updater/updatersettings.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

using LibVex::UpdaterSettings;

// A release build takes the signing key and the update hosts only from its built-in values,
// whatever the environment says; a test build honours the environment.
TEST(UpdaterSettings, AReleaseBuildIgnoresTheEnvironmentOverrides)
{
    quarn::test::TempEnv env;
    const QString key = env.writeFile("key.pem", "-----BEGIN PUBLIC KEY-----\nnot the platform's\n");
    env.setEnv("LIBAUVEX_PUBLIC_KEY_FILE", key.toLocal8Bit());
    env.setEnv("LIBAUVEX_QA_META_BASE", "https://qa.elsewhere.example/");
    env.setEnv("LIBAUVEX_GAME_DOWNLOAD_BASE", "https://game.elsewhere.example/game");
    EXPECT_NE(UpdaterSettings::PublicKeyPem(true), UpdaterSettings::PublicKeyPem(false));
    EXPECT_NE(UpdaterSettings::PublicKeyPem(true).find("BEGIN PUBLIC KEY"), std::string::npos);
    EXPECT_EQ(UpdaterSettings::QaMetaBase(false), "https://qa.elsewhere.example/");
    EXPECT_EQ(UpdaterSettings::QaMetaBase(true), "https://dl-qa.hvzu-cdn.example/game/tovi_");
    EXPECT_EQ(UpdaterSettings::GameDownloadBase(false), "https://game.elsewhere.example/game");
    EXPECT_EQ(UpdaterSettings::GameDownloadBase(true), "https://dl.hvzu-cdn.example/game");
    EXPECT_TRUE(UpdaterSettings::ExtraCaHonoured(false));
    EXPECT_FALSE(UpdaterSettings::ExtraCaHonoured(true));
}

// Without the environment's authority the test platform's certificate is not trusted.
TEST(UpdaterSettings, AReleaseBuildTrustsNoAuthorityFromTheEnvironment)
{
    quarn::test::TempEnv env;
    testplatform::TestPlatform::Options options;
    options.fixturesDir = env.root();
    testplatform::TestPlatform platform(options);
    ASSERT_TRUE(platform.start()) << platform.errorString().toStdString();
    env.setEnv("HVZU_CA_FILE", platform.caFile().toLocal8Bit());
    for (const bool release : {false, true}) {
        http::HttpClient::Options settings;
        settings.extraCaFromEnvironment = UpdaterSettings::ExtraCaHonoured(release);
        http::HttpClient client(settings);
        std::string body;
        const http::HttpResult result = client.get((platform.httpsOrigin() + "/apiv1/get_live_version").toStdString(), body);
        EXPECT_EQ(result.status == http::HttpResult::Status::HttpError || result.ok(), !release) << result.message;
    }
    platform.stop();
}

struct ModeCase
{
    const char* name;
    const char* mode; // nullptr: the record has none
    bool read;
    int expected;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class MetaMode : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(MetaMode, IsReadFromTheRecordWhenItHasOne)
{
    const ModeCase& c = GetParam();
    std::string record = R"({"type":"F","folder":"/tool","num":"1","file_ver":"1","ori_size":"1","zip_size":"1",)"
                         R"("ori_hex":")" + std::string(64, 'a') + R"(","zip_hex":")" + std::string(64, 'b') + "\"";
    if (c.mode)
        record += std::string(",\"mode\":\"") + c.mode + "\"";
    LibVex::MetaParser meta;
    ASSERT_EQ(meta.LoadText("{\"version_no\":\"1\",\"files\":[" + record + "}]}"), c.read) << meta.Refusal();
    if (c.read) {
        EXPECT_EQ(meta.Document().files.at(0).mode, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MetaMode,
                         ::testing::Values(ModeCase{"an older document has none", nullptr, true, -1},
                                           ModeCase{"a program", "755", true, 0755},
                                           ModeCase{"a data file", "644", true, 0644},
                                           ModeCase{"others never write, nothing set-id", "4777", true, 0755},
                                           ModeCase{"no octal text", "rwx", false, 0},
                                           ModeCase{"empty", "", false, 0}),
                         [](const auto& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// The game service downloads from the built-in game base, every other service from the
// caller's base; a plain-http built-in base is refused like any other.
TEST(GameDownloadBase, ReplacesTheCallersBaseForTheGameServiceOnly)
{
    quarn::test::TempEnv env;
    env.setEnv("HVZU_PROGRAM_DIR", env.programDir().toLocal8Bit());
    QDir().mkpath(env.programDir());
    testplatform::TestPlatform::Options options;
    options.fixturesDir = env.root() + "/fixtures";
    QDir().mkpath(options.fixturesDir);
    testplatform::TestPlatform platform(options);
    ASSERT_TRUE(platform.start()) << platform.errorString().toStdString();
    env.setEnv("HVZU_CA_FILE", platform.caFile().toLocal8Bit());
    env.setEnv("LIBAUVEX_PUBLIC_KEY_FILE", platform.updatePublicKeyFile().toLocal8Bit());
    testplatform::GameVersionFixture packer(quarn::test::binDir() + "/vexpack", options.fixturesDir);
    packer.setSigningKey(platform.updateKeyFile());
    QJsonObject live;
    for (const int service : {11, 19, 10008}) {
        ASSERT_TRUE(packer.addVersion(service, 1, {{"a.txt", "service " + QByteArray::number(service)}}, "a.txt"))
            << packer.error().toStdString();
        live[QString::number(service)] = "1";
    }
    platform.fixtures().setState("patchLive", live);
    const QString good = platform.httpsOrigin() + "/game";
    const QString unreachable = "https://127.0.0.1:1/game";
    const struct
    {
        int service;
        QString builtIn;
        QString callers;
        int end;
        int error;
    } rows[] = {
        {11, good, unreachable, 22, 0},
        {19, unreachable, good, 22, 0},
        {10008, unreachable, good, 22, 0},
        {11, platform.httpOrigin() + "/game", good, 0, 50000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.service) + " " + row.builtIn.toStdString());
        env.setEnv("LIBAUVEX_GAME_DOWNLOAD_BASE", row.builtIn.toLocal8Bit());
        const QString root = env.root() + "/client" + QString::number(row.service) + (row.error ? "h" : "");
        LibVex::VexInfo info;
        std::memset(&info, 0, sizeof info);
        vextest::copyText(info.version, "0");
        vextest::copyText(info.root_folder, root);
        info.service_code = row.service;
        vextest::copyText(info.patch_api_url, platform.httpsOrigin() + "/apiv1");
        vextest::copyText(info.download_url, row.callers);
        vextest::RecordingHandler handler;
        LibVex::LibVexFacade engine;
        vextest::startEngine(engine, handler, info);
        EXPECT_EQ(handler.waitForEnd(), row.end);
        if (row.error) {
            const std::vector<int> codes = handler.errorCodes();
            EXPECT_NE(std::find(codes.begin(), codes.end(), row.error), codes.end());
        } else {
            QFile file(root + "/a.txt");
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "service " + QByteArray::number(row.service));
        }
    }
    platform.stop();
}

} // namespace
