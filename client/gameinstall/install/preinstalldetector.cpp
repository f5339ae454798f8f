#include "preinstalldetector.h"

#include "platform/os/cregistry.h"

#include "client/webapi/serviceenvironment.h"
#include "platform/os/systemfolders.h"

#include <QHash>

namespace {

const QString kDownloadSite = QStringLiteral("www.microsoft.com");

struct VcRuntime
{
    const char* key;
    const char* address;
};

const QHash<QString, VcRuntime>& vcRuntimes()
{
    static const QHash<QString, VcRuntime> table{
        {"Visual Studio 2010 x86",
         {"SOFTWARE\\Classes\\Installer\\Products\\1D5E3C0FEDA1E123187686FED06E995A",
          "https://%1/download/1/6/5/165255E7-1014-4D0A-B094-B6A430A6BFFC/vcredist_x86.exe"}},
        {"Visual Studio 2010 x64",
         {"SOFTWARE\\Classes\\Installer\\Products\\1926E8D15D0BCE53481466615F760A7F",
          "http://%1/en-us/download/details.aspx?id=14632"}},
        {"Visual Studio 2012 x86",
         {"SOFTWARE\\Classes\\Installer\\Dependencies\\{33d1fd90-4274-48a1-9bc1-97e33d9c2d6f}",
          "http://%1/en-us/download/details.aspx?id=30679"}},
        {"Visual Studio 2012 x64",
         {"SOFTWARE\\Classes\\Installer\\Dependencies\\{ca67548a-5ebe-413a-b50c-4b9ceb6d66c6}",
          "http://%1/en-us/download/details.aspx?id=30679"}},
        {"Visual Studio 2013 x86",
         {"SOFTWARE\\Classes\\Installer\\Dependencies\\{f65db027-aff3-4070-886a-0d87064aabb1}",
          "http://%1/en-us/download/details.aspx?id=40784"}},
        {"Visual Studio 2013 x64",
         {"SOFTWARE\\Classes\\Installer\\Dependencies\\{050d4fc8-5d48-4b8f-8972-47c82c46020f}",
          "http://%1/en-us/download/details.aspx?id=40784"}},
        {"Visual Studio 2015 x86",
         {"SOFTWARE\\Classes\\Installer\\Dependencies\\{23daf363-3020-4059-b3ae-dc4ad39fed19}",
          "http://%1/en-us/download/details.aspx?id=48145"}},
        {"Visual Studio 2015 x64",
         {"SOFTWARE\\Classes\\Installer\\Dependencies\\{3ee5e5bb-b7cc-4556-8861-a00a82977d6c}",
          "http://%1/en-us/download/details.aspx?id=48145"}},
    };
    return table;
}

const QString kDotNet = QStringLiteral(".NET Framework 4");

bool dotNetKeyInstalled(const QString& key)
{
    CRegistry registry;
    if (!registry.openKey(HKEY_LOCAL_MACHINE, key))
        return false;
    quint32 installed = 0;
    if (!registry.queryDwordValue(QStringLiteral("Install"), installed))
        installed = 0;
    registry.closeKey();
    return installed == 1;
}

} // namespace

QString PreinstallDetector::directXRelease(const QString& version)
{
    static const QHash<QString, QString> table{
        {"4.02.0095", "1.0"},      {"4.03.00.1096", "2.0"},   {"4.04.0068", "3.0"},      {"4.04.0069", "3.0"},
        {"4.05.00.0155", "5.0"},   {"4.05.01.1721", "5.0"},   {"4.05.01.1998", "5.0"},   {"4.06.02.0436", "6.0"},
        {"4.07.00.0700", "7.0"},   {"4.07.00.0716", "7.0a"},  {"4.08.00.0400", "8.0"},   {"4.08.01.0881", "8.1"},
        {"4.08.01.0810", "8.1"},   {"4.09.0000.0900", "9.0"}, {"4.09.00.0900", "9.0"},   {"4.09.0000.0901", "9.0a"},
        {"4.09.00.0901", "9.0a"},  {"4.09.0000.0902", "9.0b"}, {"4.09.00.0902", "9.0b"}, {"4.09.00.0904", "9.0c"},
        {"4.09.0000.0904", "9.0c"},
    };
    return table.value(version);
}

bool PreinstallDetector::isDirectXInstalled(const QString& required) const
{
    CRegistry registry;
    if (!registry.openKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\microsoft\\directx\\")))
        return true;
    QString version;
    registry.queryStringValue(QStringLiteral("Version"), version);
    registry.closeKey();
    const QString release = directXRelease(version);
    if (release.compare(QLatin1String("9")) >= 0)
        return systemFileExists(QStringLiteral("D3DX9_43.dll"));
    if (release.compare(required) < 0)
        return false;
    return true;
}

bool PreinstallDetector::isVcRedistInstalled(const QString& name) const
{
    const auto found = vcRuntimes().constFind(name);
    if (found == vcRuntimes().constEnd())
        return true;
    CRegistry registry;
    if (!registry.openKey(HKEY_LOCAL_MACHINE, QLatin1String(found->key)))
        return false;
    registry.closeKey();
    return true;
}

bool PreinstallDetector::isDotNetInstalled(const QString& name) const
{
    if (name != kDotNet)
        return true;
    return dotNetKeyInstalled(QStringLiteral("SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Client"))
           || dotNetKeyInstalled(QStringLiteral("SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full"));
}

bool PreinstallDetector::systemFileExists(const QString& fileName) const
{
    return SystemFolders::systemFileExists(fileName);
}

QString PreinstallDetector::directXSetupUrl(const QString& name) const
{
    if (name != QLatin1String("9.0c"))
        return QString();
    const ServiceEnvironment environment = serviceEnvironment();
    return systemFileExists(QStringLiteral("d3d11.dll")) ? environment.directxDownloadPageEn
                                                         : environment.directxDownloadPageKo;
}

QString PreinstallDetector::vcRedistSetupUrl(const QString& name) const
{
    const auto found = vcRuntimes().constFind(name);
    return found == vcRuntimes().constEnd() ? QString() : QString::fromLatin1(found->address).arg(kDownloadSite);
}

QString PreinstallDetector::dotNetSetupUrl(const QString& name) const
{
    return name == kDotNet ? QStringLiteral("https://%1/ko-kr/download/details.aspx?id=17851").arg(kDownloadSite)
                           : QString();
}
