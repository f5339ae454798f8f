#include "client/core/messagelog.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

const QDateTime kMorning(QDate(2017, 2, 1), QTime(9, 5, 3));
const QDateTime kAfternoon(QDate(2017, 3, 2), QTime(14, 3, 7, 512));

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A message as Qt hands it over, with or without a source location.
void send(MessageLog& log, QtMsgType type, const QString& text, bool withContext = false)
{
    const QMessageLogContext context(withContext ? "main.cpp" : nullptr, withContext ? 42 : 0,
                                     withContext ? "int main()" : nullptr, nullptr);
    log.write(type, context, text);
}

} // namespace

TEST(TextLog, LineCarriesTheLocalDateAndTimeInTwoDigitFields)
{
    EXPECT_EQ(TextLog::formatLine(kMorning, "Application::Application   Need to update quarn.exe"),
              "[2017.02.01 09:05:03] Application::Application   Need to update quarn.exe\n");
}

TEST(TextLog, AppendsAcrossRunsAsUtf8)
{
    quarn::test::TempEnv env;
    const QString path = env.root() + "/quarn_log.txt";
    {
        TextLog log([] { return kMorning; });
        ASSERT_TRUE(log.open(path));
        log.write("first");
    }
    {
        TextLog log([] { return kAfternoon; });
        ASSERT_TRUE(log.open(path));
        log.write(QString::fromUtf8("zweite Zeile \xc3\xa4"));
    }
    EXPECT_EQ(contentOf(path), QByteArray("[2017.02.01 09:05:03] first\n[2017.03.02 14:03:07] zweite Zeile \xc3\xa4\n"));
}

// The process-wide log changes the current folder; this fixture puts it back.
class ProcessTextLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env.enterFolder(env.root());
        startup.appDir = env.programDir() + '/';
        startup.appName = "quarn";
    }
    void TearDown() override { closeTextLog(); }

    quarn::test::TempEnv env;
    StartupValues startup;
};

TEST_F(ProcessTextLog, IsCreatedBesideTheProgramAndWrittenOnlyUnderForceLog)
{
    openTextLog(startup);
    const QString path = env.programDir() + "/quarn_log.txt";
    EXPECT_EQ(startup.dataDir, QDir(env.programDir()).absolutePath() + '/');
    EXPECT_EQ(QDir::currentPath(), QDir(env.programDir()).absolutePath());
    EXPECT_TRUE(QFile::exists(path));
    writeTextLog("not written");
    closeTextLog();

    startup.forceLog = true;
    openTextLog(startup);
    writeTextLog("written");
    EXPECT_TRUE(contentOf(path).endsWith("] written\n"));
    EXPECT_FALSE(contentOf(path).contains("not written"));
}

TEST_F(ProcessTextLog, ProgramFolderThatCannotHoldItLeavesTheCurrentFolderAsDataFolder)
{
    startup.appDir = env.writeFile("not-a-folder", "x") + '/';
    openTextLog(startup);
    EXPECT_EQ(startup.dataDir, QDir(env.root()).absolutePath() + '/');
    EXPECT_EQ(QDir::currentPath(), QDir(env.root()).absolutePath());
}

TEST_F(ProcessTextLog, WithoutAProgramFolderNothingIsWrittenIntoTheCurrentFolder)
{
    startup.appDir.clear();
    const QStringList before = filesIn(env.root());
    openTextLog(startup);
    startup.forceLog = true;
    openTextLog(startup);
    writeTextLog("written nowhere");
    EXPECT_EQ(filesIn(env.root()), before) << "no \"quarn_log.txt\" and no \"_log.txt\" where the program was started";
    EXPECT_TRUE(startup.dataDir.isEmpty());
    EXPECT_EQ(QDir::currentPath(), QDir(env.root()).absolutePath());
}

TEST(MessageLog, LineAndFileNameFormats)
{
    EXPECT_EQ(MessageLog::formatLine(kAfternoon, "hello", "main.cpp", 42, "int main()"),
              "[ 2017-03-02_14-03-07.512 ] : hello (main.cpp:42, int main()) \r\n");
    EXPECT_EQ(MessageLog::formatLine(kAfternoon, "hello", nullptr, 0, nullptr),
              "[ 2017-03-02_14-03-07.512 ] : hello (:0, ) \r\n");
    EXPECT_EQ(MessageLog::fileName(QtCriticalMsg, kAfternoon), "hvquarn.log.CRITICAL.2017-03-02_14-03-07.512.txt");
    const char* const prefixes[] = {"hvquarn.log.DEBUG.", "hvquarn.log.WARNING.", "hvquarn.log.CRITICAL.",
                                    "hvquarn.log.FATAL.", "hvquarn.log.INFO."};
    for (int type = 0; type < 5; ++type)
        EXPECT_EQ(MessageLog::prefix(static_cast<QtMsgType>(type)), prefixes[type]) << type;
}

TEST(MessageLog, EachKeptTypeGoesToItsOwnFileAndToTheMirror)
{
    quarn::test::TempEnv env;
    const QString folder = env.programDir() + "/log/";
    QByteArray mirrored;
    MessageLog log(folder, [] { return kAfternoon; }, [&](const QByteArray& bytes) { mirrored += bytes; });
    log.setEnabled(true);

    send(log, QtDebugMsg, "debug");
    send(log, QtWarningMsg, "warning");
    EXPECT_FALSE(QDir(folder).exists()) << "debug and warning messages leave no trace";
    EXPECT_TRUE(mirrored.isEmpty());

    send(log, QtCriticalMsg, "first critical", true);
    send(log, QtCriticalMsg, "second critical");
    send(log, QtInfoMsg, "info");
    EXPECT_EQ(filesIn(folder), QStringList({"hvquarn.log.CRITICAL.2017-03-02_14-03-07.512.txt",
                                            "hvquarn.log.INFO.2017-03-02_14-03-07.512.txt"}));
    const QByteArray critical = "[ 2017-03-02_14-03-07.512 ] : first critical (main.cpp:42, int main()) \r\n"
                                "[ 2017-03-02_14-03-07.512 ] : second critical (:0, ) \r\n";
    EXPECT_EQ(contentOf(folder + "hvquarn.log.CRITICAL.2017-03-02_14-03-07.512.txt"), critical);
    EXPECT_EQ(mirrored, critical + "[ 2017-03-02_14-03-07.512 ] : info (:0, ) \r\n");
}

TEST(MessageLog, WritesNothingWhileSwitchedOff)
{
    quarn::test::TempEnv env;
    const QString folder = env.programDir() + "/log/";
    QByteArray mirrored;
    MessageLog log(folder, [] { return kAfternoon; }, [&](const QByteArray& bytes) { mirrored += bytes; });
    send(log, QtCriticalMsg, "before");
    log.setEnabled(true);
    log.setEnabled(false);
    send(log, QtInfoMsg, "after");
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(mirrored.isEmpty());
}

TEST(MessageLog, FolderThatCannotBeWrittenIsReportedOnceAndMessagesStillMirror)
{
    quarn::test::TempEnv env;
    const QString folder = env.writeFile("program/log", "a file where the folder belongs") + '/';
    QList<QByteArray> mirrored;
    MessageLog log(folder, [] { return kAfternoon; }, [&](const QByteArray& bytes) { mirrored << bytes; });
    log.setEnabled(true);

    send(log, QtCriticalMsg, "one");
    send(log, QtInfoMsg, "two");
    send(log, QtCriticalMsg, "three");
    ASSERT_EQ(mirrored.size(), 4);
    EXPECT_TRUE(mirrored.at(0).contains("cannot be written"));
    EXPECT_TRUE(mirrored.at(1).contains(" : one "));
    EXPECT_TRUE(mirrored.at(2).contains(" : two "));
    EXPECT_TRUE(mirrored.at(3).contains(" : three "));
}
