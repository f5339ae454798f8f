#pragma once

#include "client/core/startupvalues.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/settings/configstore.h"
#include "client/settingsdialog/configdialog.h"
#include "client/webapi/loginfile.h"
#include "client/webapi/remotelog.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qzupopupbox.h"
#include "tests/client/webapi/webplatformfixture.h"

#include <QJsonArray>
#include <QPointer>
#include <QResource>
#include <QTest>

// A settings store in a private program folder with the real saved sign-in file, the test
// platform as usage-log collector, scripted message boxes and a count of the messenger
// library being told about new settings.
class SettingsDialogFixture : public WebPlatformFixture
{
protected:
    void SetUp() override
    {
        WebPlatformFixture::SetUp();
        QResource::registerResource(quarn::test::binDir() + "/hvzu.rcc");
        // The recording section makes its folder in the user's Documents: keep it in here.
        env.setEnv("HOME", env.root().toLocal8Bit());
        startup.dataDir = env.programDir() + "/";
        store = std::make_unique<conf::ConfigStore>(env.programDir());
        store->setCredentialFile({&LoginFile::read, &LoginFile::write});
        CommandFacade::Instance().setConfigUpdateHandler([this] { ++messengerTold; });
    }

    void TearDown() override
    {
        delete dialog.data();
        CommandFacade::Instance().setConfigUpdateHandler({});
        WebPlatformFixture::TearDown();
    }

    // As the application object opens it.
    ConfigDialog* open(int page = 0)
    {
        dialog = new ConfigDialog(startup, store.get(), nullptr);
        dialog->updatePage();
        dialog->setPageIndex(page);
        dialog->show();
        return dialog;
    }

    // Presses a button and waits for the dialog to close and go away.
    bool pressAndWaitClosed(QAbstractButton* button)
    {
        button->click();
        return QTest::qWaitFor([this] { return dialog.isNull(); }, 5000);
    }

    QString mainFile() const { return env.programDir() + "/zuconf.json"; }
    QString overlayFile() const { return env.programDir() + "/overlay/zuconf_overlay.json"; }
    QString credentialFile() const { return env.programDir() + "/zu_log.dat"; }

    QJsonObject savedSection(const char* key) const
    {
        QFile file(mainFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String(key)).toObject();
    }

    QPair<QString, QString> savedSignIn() const
    {
        QString id = "unread";
        QString credential = "unread";
        LoginFile::read(credentialFile(), &id, &credential);
        return {id, credential};
    }

    // Every usage record that arrived before a marker sent last, in arrival order, keyed by code.
    QList<QJsonObject> usageRecords()
    {
        RemoteLog::Instance().sendLog("test.marker");
        const bool marked = QTest::qWaitFor([this] { return hasMarker(); }, 5000);
        EXPECT_TRUE(marked);
        QTest::qWait(100);  // a record posted just before the marker on another connection
        QList<QJsonObject> found;
        for (const auto& request : platform->recorder().records("usagelog")) {
            const QJsonObject record = request.json.toObject();
            if (record["action_code"].toString() != "test.marker")
                found.append(record);
        }
        platform->recorder().clear("usagelog");
        return found;
    }

    static QStringList codesOf(const QList<QJsonObject>& records)
    {
        QStringList codes;
        for (const QJsonObject& record : records)
            codes.append(record["action_code"].toString());
        codes.sort();
        return codes;
    }

    std::unique_ptr<conf::ConfigStore> store;
    QPointer<ConfigDialog> dialog;
    QZupopupBox::TestScript boxes;
    // What the client's start-up would hand the dialog.
    StartupValues startup;
    int messengerTold = 0;

private:
    bool hasMarker() const
    {
        for (const auto& request : platform->recorder().records("usagelog")) {
            if (request.json.toObject()["action_code"].toString() == "test.marker")
                return true;
        }
        return false;
    }
};
