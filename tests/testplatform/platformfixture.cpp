#include "platformfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testplatform::test {

void PlatformTest::SetUp()
{
    ASSERT_TRUE(m_fixtures.isValid());
    TestPlatform::Options options;
    options.fixturesDir = m_fixtures.path();
    platform = std::make_unique<TestPlatform>(options);
    ASSERT_TRUE(platform->start()) << platform->errorString().toStdString();
}

void PlatformTest::TearDown()
{
    platform.reset();
}

void PlatformTest::writeFixture(const QString& relativePath, const QByteArray& content) const
{
    const QString path = m_fixtures.path() + "/" + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

void PlatformTest::useFixtures(const QString& dataFolder) const
{
    const QDir source(QStringLiteral(TESTPLATFORM_DATA_DIR) + "/" + dataFolder);
    ASSERT_TRUE(source.exists()) << source.path().toStdString();
    for (const QString& name : source.entryList(QDir::Files)) {
        QFile::remove(m_fixtures.path() + "/" + name);
        ASSERT_TRUE(QFile::copy(source.filePath(name), m_fixtures.path() + "/" + name));
    }
}

QMap<QString, QString> readPrinted(QProcess& program, int count)
{
    QMap<QString, QString> printed;
    while (printed.size() < count && program.waitForReadyRead(20000)) {
        while (program.canReadLine()) {
            const QString line = QString::fromUtf8(program.readLine()).trimmed();
            printed.insert(line.section('=', 0, 0), line.section('=', 1));
        }
    }
    return printed;
}

} // namespace testplatform::test
