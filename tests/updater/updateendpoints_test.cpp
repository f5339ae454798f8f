#include "updater/updateendpoints.h"

#include "tempenv.h"

#include <gtest/gtest.h>

// The update hosts of a release build are the built-in ones, whatever HVZU_ENV_FILE says;
// a test build takes the overrides.
TEST(UpdateEndpoints, AReleaseBuildIgnoresTheEnvironmentFile)
{
    quarn::test::TempEnv env;
    const QString file = env.writeFile("env.json", R"({"httpsOrigin": "https://127.0.0.1:4443",
        "fields": {"patchApiBaseUrl": "https://updates.elsewhere.example/apiv1",
                   "downloadBaseUrl": "https://updates.elsewhere.example/game"}})");
    env.setEnv("HVZU_ENV_FILE", file.toLocal8Bit());
    const UpdateEndpoints builtIn = UpdateEndpoints::fromTable(QByteArray());
    const UpdateEndpoints release = UpdateEndpoints::fromEnvironment(true);
    const UpdateEndpoints test = UpdateEndpoints::fromEnvironment(false);
    EXPECT_EQ(release.patchApiBase, builtIn.patchApiBase);
    EXPECT_EQ(release.downloadBase, builtIn.downloadBase);
    EXPECT_EQ(test.patchApiBase, "https://updates.elsewhere.example/apiv1");
    EXPECT_EQ(test.downloadBase, "https://updates.elsewhere.example/game");
    EXPECT_TRUE(builtIn.patchApiBase.startsWith("https://"));
}
