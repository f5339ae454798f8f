// Modules loaded at their first use: a module that is missing, damaged or lacks its entry gives
// a reason and no entry, never a crash; a sound module of the build is found by its name.
#include "platform/os/moduleloader.h"

#include "tempenv.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString builtModule() { return quarn::test::binDir() + "/../lib/libquarn_soundoutput.so"; }

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The library with its dynamic segment claiming a size far beyond the file.
QByteArray withHugeDynamicSegment(QByteArray library)
{
    const auto field = [&](int at, int bytes) {
        quint64 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | quint8(library.at(at + i));
        return value;
    };
    const int table = int(field(32, 8));
    const int count = int(field(56, 2));
    const int entry = int(field(54, 2));
    for (int i = 0; i < count; ++i) {
        const int header = table + i * entry;
        if (field(header, 4) == 2) {  // PT_DYNAMIC
            for (int b = 0; b < 8; ++b)
                library[header + 32 + b] = char(b == 7 ? 0x7f : 0xff);
        }
    }
    return library;
}

TEST(ModuleLoader, ABuiltModuleIsFoundByItsNameOnce)
{
    QString error;
    const ModuleLoader::Entry first = ModuleLoader::entry("quarn_soundoutput", "quarn_play_sound", &error);
    ASSERT_NE(first, nullptr) << error.toStdString();
    EXPECT_EQ(ModuleLoader::entry("quarn_soundoutput", "quarn_play_sound", nullptr), first);
    EXPECT_EQ(ModuleLoader::fileName("quarn_soundoutput"), "libquarn_soundoutput.so");
}

TEST(ModuleLoader, AModuleThatCannotServeGivesItsReason)
{
    quarn::test::TempEnv env;
    const QByteArray real = contentOf(builtModule());
    ASSERT_GT(real.size(), 8192);
    const struct
    {
        const char* description;
        QByteArray bytes;  // empty: no file at all
        const char* symbol;
        const char* reason;
    } cases[] = {
        {"a missing file", {}, "quarn_play_sound", "cannot be loaded"},
        {"an empty file", QByteArray(""), "quarn_play_sound", "cannot be loaded"},
        {"text in place of a library", QByteArray("not a library\n"), "quarn_play_sound", "cannot be loaded"},
        {"a library cut short", real.left(4096), "quarn_play_sound", "cannot be loaded"},
        {"a library whose list of libraries claims any size", withHugeDynamicSegment(real), "quarn_play_sound",
         "its list of libraries cannot be read"},
        {"a library without the entry", real, "quarn_no_such_entry", "has no entry quarn_no_such_entry"},
    };
    int number = 0;
    for (const auto& c : cases) {
        const QString path = env.root() + QString("/libmodule%1.so").arg(++number);
        if (!c.bytes.isNull())
            env.writeFile(QString("libmodule%1.so").arg(number), c.bytes);
        QString error;
        EXPECT_EQ(ModuleLoader::entryAt(path, c.symbol, &error), nullptr) << c.description;
        EXPECT_TRUE(error.contains(c.reason)) << c.description << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << c.description << ": the file is named";
    }
    QString error;
    EXPECT_EQ(ModuleLoader::entry("quarn_no_such_module", "entry", &error), nullptr);
    EXPECT_TRUE(error.contains("libquarn_no_such_module.so")) << error.toStdString();
}

TEST(ModuleLoader, ADamagedLibraryBesideTheModuleIsRefusedBeforeAnythingIsMapped)
{
    // The sound module needs Qt Multimedia; a file of that name beside it, cut short, would be
    // the linker's SIGBUS had the module been loaded from there.
    quarn::test::TempEnv env;
    const QString module = env.writeFile("lib/libquarn_soundoutput.so", contentOf(builtModule()));
    QFile multimedia("/lib/x86_64-linux-gnu/libQt5Multimedia.so.5");
    ASSERT_TRUE(multimedia.open(QIODevice::ReadOnly));
    env.writeFile("lib/libQt5Multimedia.so.5", multimedia.read(4096));
    QString error;
    EXPECT_EQ(ModuleLoader::entryAt(module, "quarn_play_sound", &error), nullptr);
    EXPECT_TRUE(error.contains("libQt5Multimedia.so.5 is damaged")) << error.toStdString();
}

} // namespace
