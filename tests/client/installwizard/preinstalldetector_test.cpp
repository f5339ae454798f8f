#include "tests/client/gameinstall/install/installtestkit.h"

#include "client/gameinstall/install/preinstalldetector.h"
#include "client/installwizard/installdetectorwidget.h"
#include "client/installwizard/mandatoryinstallpage.h"
#include "client/widgets/advancepushbutton.h"
#include "platform/os/registry.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using installtest::InstallWorld;
using quarn::os::Registry;

namespace {

const QString kVc2010 = "SOFTWARE\\Classes\\Installer\\Products\\1D5E3C0FEDA1E123187686FED06E995A";
const QString kDirectX = "Software\\microsoft\\directx\\";
const QString kNetClient = "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Client";
const QString kNetFull = "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full";

QString lastOpened;
void recordOpened(const QString& url) { lastOpened = url; }

} // namespace

TEST(PreinstallDetector, RuntimeTable)
{
    InstallWorld world;
    const PreinstallDetector detector;
    EXPECT_FALSE(detector.isVcRedistInstalled("Visual Studio 2010 x86"));
    Registry::createKey(HKEY_LOCAL_MACHINE, kVc2010);
    EXPECT_TRUE(detector.isVcRedistInstalled("Visual Studio 2010 x86"));
    EXPECT_TRUE(detector.isVcRedistInstalled("visual studio 2010 x86")) << "an unknown name needs nothing";
    EXPECT_FALSE(detector.isVcRedistInstalled("Visual Studio 2015 x64"));

    EXPECT_FALSE(detector.isDotNetInstalled(".NET Framework 4")) << "neither key";
    Registry::setDword(HKEY_LOCAL_MACHINE, kNetClient, "Install", 0);
    Registry::setDword(HKEY_LOCAL_MACHINE, kNetFull, "Install", 0);
    EXPECT_FALSE(detector.isDotNetInstalled(".NET Framework 4")) << "Install 0 under both";
    Registry::setDword(HKEY_LOCAL_MACHINE, kNetFull, "Install", 1);
    EXPECT_TRUE(detector.isDotNetInstalled(".NET Framework 4")) << "Install 1 under Full only";
    EXPECT_TRUE(detector.isDotNetInstalled(".NET Framework 3.5"));

    struct DirectX
    {
        const char* version; // nullptr: no key
        const char* required;
        bool d3dx943;
        bool installed;
    };
    const DirectX cases[] = {
        {nullptr, "9.0c", false, true},          {"4.09.00.0904", "9.0c", false, false},
        {"4.09.00.0904", "9.0c", true, true},    {"4.08.01.0810", "9.0c", false, false},
        {"4.08.01.0810", "8.0", false, true},    {"5.00.0000", "1.0", false, false},
    };
    for (const DirectX& c : cases) {
        Registry::deleteKey(HKEY_LOCAL_MACHINE, kDirectX);
        if (c.version)
            Registry::setString(HKEY_LOCAL_MACHINE, kDirectX, "Version", c.version);
        const QString dll = world.env.root() + "/system/Windows/system32/D3DX9_43.dll";
        if (c.d3dx943)
            world.env.writeFile("system/Windows/system32/D3DX9_43.dll", "x");
        else
            QFile::remove(dll);
        EXPECT_EQ(detector.isDirectXInstalled(c.required), c.installed)
            << (c.version ? c.version : "no key") << " for " << c.required;
    }
    EXPECT_EQ(PreinstallDetector::directXRelease("4.09.0000.0902"), "9.0b");
    EXPECT_TRUE(detector.vcRedistSetupUrl("Visual Studio 2010 x86").endsWith("/vcredist_x86.exe"));
    EXPECT_TRUE(detector.directXSetupUrl("9.0").isEmpty());
}

TEST(MandatoryinstallPage, MissingRuntimeOffersItsSetupOnce)
{
    InstallWorld world;
    MandatoryinstallPage::setUrlOpener(&recordOpened);
    MandatoryinstallPage page("7", QString(), "Visual Studio 2010 x86", QString());
    EXPECT_EQ(page.directXStrip(), nullptr);
    EXPECT_EQ(page.dotNetStrip(), nullptr);
    ASSERT_NE(page.vcRedistStrip(), nullptr);
    EXPECT_FALSE(page.isAllInstalled());
    AdvancePushButton* button = page.vcRedistStrip()->button();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), "Install");
    QSignalSpy used(&page, &MandatoryinstallPage::signalSetupButtonClick);
    button->click();
    EXPECT_EQ(used.count(), 1);
    EXPECT_TRUE(lastOpened.endsWith("/vcredist_x86.exe"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), "Installed");
    EXPECT_TRUE(MandatoryinstallPage("7", QString(), QString(), QString()).isAllInstalled()) << "nothing named";
    MandatoryinstallPage::setUrlOpener(nullptr);
}
