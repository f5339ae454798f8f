#pragma once

#include "testplatform/testplatform.h"

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace testplatform::test {

// A platform of its own per test, over a private fixture folder the test may fill.
class PlatformTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a fixture file (folders made as needed).
    void writeFixture(const QString& relativePath, const QByteArray& content) const;
    QString fixturesDir() const { return m_fixtures.path(); }
    // Copies the files of a folder of tests/data/testplatform into the fixture folder.
    void useFixtures(const QString& dataFolder) const;

    QString http(const QString& path) const { return platform->httpOrigin() + path; }
    QString https(const QString& path) const { return platform->httpsOrigin() + path; }

    std::unique_ptr<TestPlatform> platform;

private:
    QTemporaryDir m_fixtures;
};

// The program's "key=value" lines, read until it has printed `count` of them or gone quiet.
QMap<QString, QString> readPrinted(QProcess& program, int count);

} // namespace testplatform::test
