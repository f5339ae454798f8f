#pragma once

#include "client/webapi/applicationnetwork.h"
#include "client/webapi/environment.h"
#include "testplatform/testplatform.h"

#include "tempenv.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A test platform on free ports with the client's live table pointed at it, its throw-away
// authority trusted, and an application network manager in place.
class WebPlatformFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::TestPlatform::Options options;
        options.fixturesDir = fixtures.path();
        platform = std::make_unique<testplatform::TestPlatform>(options);
        ASSERT_TRUE(platform->start()) << qPrintable(platform->errorString());
        env.setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
        env.setEnv("HVZU_ENV_FILE", platform->envFile().toLocal8Bit());
        env.setEnv("HVZU_SETTINGS_FILE", (env.root() + "/no-settings.ini").toLocal8Bit());
        initEnvironment(QStringLiteral("env_live"));
        setApplicationNetworkProvider([this] { return &manager; });
    }

    void TearDown() override
    {
        setApplicationNetworkProvider(nullptr);
        if (platform)
            platform->stop();
    }

    // Writes a fixture file of the platform.
    void writeFixture(const QString& name, const QJsonObject& content) const
    {
        QFile file(fixtures.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(content).toJson());
    }

    quarn::test::TempEnv env;
    QTemporaryDir fixtures;
    QNetworkAccessManager manager;
    std::unique_ptr<testplatform::TestPlatform> platform;
};
