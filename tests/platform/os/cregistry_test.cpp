#include "platform/os/cregistry.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <functional>

using quarn::os::Registry;

namespace {

const QString kAppKey = QStringLiteral("SOFTWARE\\HVZU\\Apps\\1001");

class CRegistryTest : public ::testing::Test
{
protected:
    quarn::test::TempEnv env;
};

struct Rule
{
    const char* what;
    std::function<bool(CRegistry&)> call;
    bool succeeds;
};

// Each row starts from a fresh object that holds the open key kAppKey, with "Text" (259
// characters), "Long" (261 characters) and "Installed" (a DWORD) in it.
TEST_F(CRegistryTest, RefusalRules)
{
    const QString path259 = "SOFTWARE\\" + QString(250, 'k');
    const QString text259(259, 't');
    const QString text260(260, 'u');
    ASSERT_TRUE(Registry::setString(HKEY_CURRENT_USER, kAppKey, "Text", text259));
    ASSERT_TRUE(Registry::setString(HKEY_CURRENT_USER, kAppKey, "Exact", text260));
    ASSERT_TRUE(Registry::setString(HKEY_CURRENT_USER, kAppKey, "Long", QString(261, 'l')));
    ASSERT_TRUE(Registry::setDword(HKEY_CURRENT_USER, kAppKey, "Installed", 1));

    const auto closed = [](const std::function<bool(CRegistry&)>& call) {
        return [call](CRegistry& registry) { return registry.closeKey() && call(registry); };
    };
    QString out = "unchanged";
    const Rule rows[] = {
        {"a second openKey while a key is open is refused",
         [&](CRegistry& r) { return r.openKey(HKEY_CURRENT_USER, kAppKey); }, false},
        {"a second createKey while a key is open is refused",
         [&](CRegistry& r) { return r.createKey(HKEY_CURRENT_USER, "SOFTWARE\\Other"); }, false},
        {"openKey after closeKey succeeds", closed([&](CRegistry& r) { return r.openKey(HKEY_CURRENT_USER, kAppKey); }), true},
        {"closeKey twice fails the second time", closed([](CRegistry& r) { return r.closeKey(); }), false},
        {"openKey of an empty path is refused", closed([](CRegistry& r) { return r.openKey(HKEY_CURRENT_USER, ""); }), false},
        {"createKey of a 260-character path is refused",
         closed([&](CRegistry& r) { return r.createKey(HKEY_CURRENT_USER, path259 + "x"); }), false},
        {"openKey of a 260-character path is refused, even when it exists",
         closed([&](CRegistry& r) {
             return Registry::createKey(HKEY_CURRENT_USER, path259 + "x") && r.openKey(HKEY_CURRENT_USER, path259 + "x");
         }), false},
        {"createKey of a 259-character path passes",
         closed([&](CRegistry& r) { return r.createKey(HKEY_CURRENT_USER, path259); }), true},
        {"openKey of a missing key fails",
         closed([](CRegistry& r) { return r.openKey(HKEY_CURRENT_USER, "SOFTWARE\\Missing"); }), false},
        {"setValue with an empty value is refused", [](CRegistry& r) { return r.setValue("Name", ""); }, false},
        {"setValue with a 260-character value is refused",
         [&](CRegistry& r) { return r.setValue("Name", text260); }, false},
        {"setValue with a 260-character name is refused",
         [&](CRegistry& r) { return r.setValue(QString(260, 'n'), "v"); }, false},
        {"setValue on the default value passes", [](CRegistry& r) { return r.setValue("", "default"); }, true},
        {"setValue without an open key is refused", closed([](CRegistry& r) { return r.setValue("Name", "v"); }), false},
        {"setStringValue with an empty value passes",
         [](CRegistry& r) { return r.setStringValue(L"URL Protocol", L""); }, true},
        {"setStringValue without an open key is refused",
         closed([](CRegistry& r) { return r.setStringValue(L"URL Protocol", L""); }), false},
        {"setDwordValue without a name is refused", [](CRegistry& r) { return r.setDwordValue(L"", 1); }, false},
        {"queryStringValue reads 259 characters whole",
         [&](CRegistry& r) { return r.queryStringValue("Text", out) && out == text259; }, true},
        {"queryStringValue reads a value that fills the buffer exactly",
         [&](CRegistry& r) { return r.queryStringValue("Exact", out) && out == text260; }, true},
        {"queryStringValue of a value longer than the buffer fails",
         [&](CRegistry& r) { return r.queryStringValue("Long", out) || out != "unchanged"; }, false},
        {"queryStringValue of a missing value fails",
         [&](CRegistry& r) { return r.queryStringValue("Missing", out) || out != "unchanged"; }, false},
        {"queryStringValue of a DWORD fails",
         [&](CRegistry& r) { return r.queryStringValue("Installed", out) || out != "unchanged"; }, false},
        {"queryStringValue with an empty name is refused", [&](CRegistry& r) { return r.queryStringValue("", out); }, false},
        {"queryDwordValue with an empty name is refused",
         [](CRegistry& r) { quint32 v = 0; return r.queryDwordValue("", v); }, false},
        {"deleteValue with an empty name is refused", [](CRegistry& r) { return r.deleteValue(""); }, false},
        {"deleteValue of a missing value fails", [](CRegistry& r) { return r.deleteValue("Missing"); }, false},
        {"queries without an open key are refused",
         closed([&](CRegistry& r) { quint32 v = 0; return r.queryStringValue("Text", out) || r.queryDwordValue("Installed", v); }),
         false},
    };
    for (const Rule& row : rows) {
        SCOPED_TRACE(row.what);
        out = "unchanged";
        CRegistry registry;
        ASSERT_TRUE(registry.openKey(HKEY_CURRENT_USER, kAppKey));
        EXPECT_EQ(row.call(registry), row.succeeds);
    }
}

TEST_F(CRegistryTest, InstalledGameRecordRoundTrip)
{
    {
        CRegistry writer;
        ASSERT_TRUE(writer.createKey(HKEY_CURRENT_USER, kAppKey));
        EXPECT_TRUE(writer.setValue("GamePath", "C:\\Games\\Tirn"));
        EXPECT_TRUE(writer.setValue("ExecName", "tirn.exe -fast"));
        EXPECT_TRUE(writer.setValue("Version", "12"));
        EXPECT_TRUE(writer.setDwordValue(L"Installed", 1));
        EXPECT_TRUE(writer.closeKey());
    }
    CRegistry reader;
    ASSERT_TRUE(reader.openKey(HKEY_CURRENT_USER, "software\\hvzu\\apps\\1001"));
    QString path;
    QString exec;
    quint32 installed = 0;
    EXPECT_TRUE(reader.queryStringValue("gamePath", path));
    EXPECT_TRUE(reader.queryStringValue("execName", exec));
    EXPECT_TRUE(reader.queryDwordValue("Installed", installed));
    EXPECT_EQ(path, "C:\\Games\\Tirn");
    EXPECT_EQ(exec, "tirn.exe -fast");
    EXPECT_EQ(installed, 1u);
    EXPECT_EQ(Registry::valueNames(HKEY_CURRENT_USER, kAppKey),
              (QStringList{"ExecName", "GamePath", "Installed", "Version"}));
    EXPECT_TRUE(reader.deleteValue("VERSION"));
    EXPECT_FALSE(Registry::string(HKEY_CURRENT_USER, kAppKey, "Version").has_value());
}

// An object may go away with its key still open; what it wrote stays.
TEST_F(CRegistryTest, AnObjectGoingAwayWithAnOpenKeyKeepsItsWrites)
{
    auto registry = std::make_unique<CRegistry>();
    ASSERT_TRUE(registry->createKey(HKEY_CLASSES_ROOT, "hvzu"));
    EXPECT_TRUE(registry->isOpened());
    EXPECT_TRUE(registry->setStringValue(L"URL Protocol", L""));
    registry.reset();
    CRegistry again;
    EXPECT_TRUE(again.openKey(HKEY_CLASSES_ROOT, "HVZU"));
    QString protocol = "unchanged";
    EXPECT_TRUE(again.queryStringValue("URL Protocol", protocol));
    EXPECT_TRUE(protocol.isEmpty());
}

} // namespace
