#include "platform/os/autostart.h"
#include "platform/os/registry.h"

#include "tempenv.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using quarn::os::AutoStart;
using quarn::os::Registry;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QString> runValue(const QString& name)
{
    return Registry::string(HKEY_CURRENT_USER, AutoStart::runKey(), name);
}

} // namespace

TEST(AutoStartTest, ProgramPathBecomesOneQuotedExecArgument)
{
    struct Case { const char* description; QString path; QString exec; };
    const Case cases[] = {
        {"a plain path is only quoted", "/opt/quarn/hvzu_auto", R"("/opt/quarn/hvzu_auto")"},
        {"a space stays inside the quotes", "/opt/my games/hvzu_auto", R"("/opt/my games/hvzu_auto")"},
        {"a double quote is escaped for the quoting and the string rule", R"(/opt/a"b/x)", R"("/opt/a\\"b/x")"},
        {"a dollar sign cannot expand", "/opt/$HOME/x", R"("/opt/\\$HOME/x")"},
        {"a backtick cannot run a command", "/opt/`id`/x", R"("/opt/\\`id\\`/x")"},
        {"a backslash takes four backslashes", R"(/opt/a\b/x)", R"("/opt/a\\\\b/x")"},
        {"a percent sign is no field code", "/opt/100%/x", R"("/opt/100%%/x")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoStart::execArgument(c.path), c.exec) << c.description;
}

TEST(AutoStartTest, RegisterWritesBothEntriesAndUnregisterRemovesBoth)
{
    quarn::test::TempEnv env;
    const QString program = env.programDir() + "/with space/hvzu_auto";
    const QString entry = env.configHome() + "/autostart/QUARN.desktop";
    ASSERT_EQ(AutoStart::entryFile("QUARN"), entry);

    ASSERT_TRUE(AutoStart::registerEntry("QUARN", program));
    EXPECT_EQ(runValue("QUARN"), '"' + program + '"');
    const QByteArray text = readAll(entry);
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nExec=\"" + program.toUtf8() + "\"\n"));
    EXPECT_EQ(QFileInfo(entry).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup), 0);

    ASSERT_TRUE(AutoStart::registerEntry("QUARN", program + "2")) << "a second register replaces the program";
    EXPECT_EQ(runValue("QUARN"), '"' + program + "2\"");
    EXPECT_TRUE(readAll(entry).contains("hvzu_auto2\""));

    ASSERT_TRUE(AutoStart::unregisterEntry("QUARN"));
    EXPECT_FALSE(runValue("QUARN").has_value());
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_TRUE(AutoStart::unregisterEntry("QUARN")) << "removing what is gone is no failure";
}

TEST(AutoStartTest, UnsafeNamesAndProgramsWriteNothing)
{
    quarn::test::TempEnv env;
    struct Case { const char* description; QString name; QString program; };
    const Case cases[] = {
        {"a name with a path separator", "../evil", "/opt/x"},
        {"an empty name", "", "/opt/x"},
        {"a hidden-file name", ".QUARN", "/opt/x"},
        {"a relative program", "QUARN", "hvzu_auto"},
        {"an empty program", "QUARN", ""},
        {"a program with a newline that would add a key", "QUARN", "/opt/x\nHidden=true"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(AutoStart::registerEntry(c.name, c.program)) << c.description;
        EXPECT_TRUE(Registry::valueNames(HKEY_CURRENT_USER, AutoStart::runKey()).isEmpty()) << c.description;
        EXPECT_FALSE(QFileInfo::exists(env.configHome() + "/autostart")) << c.description;
    }
}
