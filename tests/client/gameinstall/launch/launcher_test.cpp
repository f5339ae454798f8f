#include "tests/client/gameinstall/fixture/launchfixture.h"

#include "client/gameinstall/launch/agreementdialog.h"
#include "client/gameinstall/launch/gamelauncher.h"
#include "client/gameinstall/install/gamemanifest.h"
#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/os/registry.h"

#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

using launchtest::ApplicationDouble;
using launchtest::LaunchFixture;
using launchtest::MainWindowDouble;
using launchtest::waitUntil;

class Launcher : public LaunchFixture
{
protected:
    void SetUp() override
    {
        LaunchFixture::SetUp();
        CommandFacade::Instance().registerObject(&application, "QtSingleApplication");
        CommandFacade::Instance().registerObject(&window, "MainWindow");
        games["11"]->purchase().purchased = true;
        writeAccount(QJsonObject{{"country_cd", "US"}, {"terms_agreed", QJsonArray{11}}});
        platform->recorder().clear("usagelog");
    }

    void writeAccount(QJsonObject fields)
    {
        fields.insert("user_id", "kim");
        fields.insert("member_no", kMember);
        fields.insert("games", QJsonArray{11});
        writeFixture("accounts.json", QJsonObject{{"accounts", QJsonArray{fields}}});
    }

    void useMember(const std::string& country, qint64 birth, bool verified)
    {
        member = HvType::UserInfo::create(country);
        member->memberInfo().member_no = kMember;
        member->memberInfo().user_id = "kim";
        member->memberInfo().birth_dt = birth;
        member->memberInfo().person_verify = verified;
        member->memberInfo().country_cd = country;
    }

    // The launcher's check events that reached the collector, in the order sent.
    QStringList checkEvents()
    {
        QTest::qWait(300);
        QStringList events;
        for (const auto& record : platform->recorder().records("usagelog")) {
            const QString action = record.json.toObject().value("action_code").toString();
            if (action.startsWith("gamelauncher."))
                events.append(action.mid(13));
        }
        return events;
    }

    void installRecord(const QString& code, const QString& folder, const QString& execName)
    {
        const QString key = InstalledGames::registryKey(code);
        quarn::os::Registry::setString(HKEY_CURRENT_USER, key, "GamePath", QDir::toNativeSeparators(folder));
        quarn::os::Registry::setString(HKEY_CURRENT_USER, key, "ExecName", execName);
    }

    ApplicationDouble application;
    MainWindowDouble window;
    QZupopupBox::TestScript boxes;
};

TEST_F(Launcher, PrePlayChecksStopAtTheFirstThatFails)
{
    const qint64 twentyYearsAgo = QDateTime::currentDateTime().addYears(-20).toMSecsSinceEpoch();
    struct Row
    {
        const char* description;
        std::function<void()> arrange;
        QStringList events;
        const char* box;
    };
    const Row rows[] = {
        {"a game missing from the library opens its home page", [this] { games.erase("11"); },
         {"getgamedata"}, nullptr},
        {"a member without personal verification is asked to verify",
         [this] {
             useMember("KR", 0, false);
             writeAccount(QJsonObject{{"country_cd", "KR"}, {"person_verify_yn", "N"}, {"birth_dt", 0}});
         },
         {"getgamedata", "allowgameplay"}, "Personal verification"},
        {"a member under the smallest rating is under age",
         [this, twentyYearsAgo] {
             useMember("KR", twentyYearsAgo, true);
             games["11"]->ratings() = {25, 21};
         },
         {"getgamedata", "allowgameplay"}, "You are under-age."},
        {"terms not agreed open the agreement dialog",
         [this] { writeAccount(QJsonObject{{"country_cd", "US"}}); },
         {"getgamedata", "allowgameplay", "check3rdpartyagreement"}, nullptr},
        {"a game not bought and not free cannot be played",
         [this] { games["11"]->purchase().purchased = false; },
         {"getgamedata", "allowgameplay", "check3rdpartyagreement", "checkpurchasegame"}, "Failed to execute game."},
        {"the game that is the current install is busy",
         [] { ToviInfoManager::Instance().setCurrentInstall("11"); },
         {"getgamedata", "allowgameplay", "check3rdpartyagreement", "checkpurchasegame", "checkinstallstate"},
         "Installing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        games.clear();
        addGame("11", "Beta");
        games["11"]->purchase().purchased = true;
        useMember("US", 0, true);
        writeAccount(QJsonObject{{"country_cd", "US"}, {"terms_agreed", QJsonArray{11}}});
        platform->recorder().clear("usagelog");
        QZupopupBox::TestScript::clear();
        application.ssoAddresses.clear();
        row.arrange();
        // The agreement dialog is modal: close it as a member would.
        QTimer::singleShot(300, [] {
            if (auto* dialog = qobject_cast<AgreementDialog*>(QApplication::activeModalWidget()))
                dialog->cancelButton()->click();
        });
        EXPECT_FALSE(GameLauncher().checkGamePlay("11"));
        // The usage log posts without waiting, so records may arrive in any order.
        QStringList events = checkEvents();
        QStringList expected = row.events;
        events.sort();
        expected.sort();
        EXPECT_EQ(events, expected);
        const auto shown = QZupopupBox::TestScript::shown();
        if (row.box) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.first().title, row.box);
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
        ToviInfoManager::Instance().setCurrentInstall(QString());
    }
    EXPECT_TRUE(GameLauncher::isInstallWizardClosed());
}

TEST_F(Launcher, AgreementDialogAgreesOnlyWithEveryBox)
{
    writeAccount(QJsonObject{{"country_cd", "US"}});
    struct Row
    {
        const char* game;
        int boxes;
        const char* title;
    };
    for (const Row& row : {Row{"11", 1, "Terms of use agreement"},
                           Row{"14", 3, "Terms of use and provide information agreement"},
                           Row{"55", 3, "Terms of use and provide information agreement"}}) {
        AgreementDialog dialog(row.game);
        EXPECT_EQ(dialog.checkBoxes().size(), row.boxes) << row.game;
        EXPECT_EQ(dialog.titleLabel()->text(), row.title) << row.game;
        EXPECT_EQ(dialog.height(), row.boxes == 1 ? 444 : 619) << row.game;
    }
    AgreementDialog dialog("55");
    platform->recorder().clear("member");
    ASSERT_EQ(dialog.checkBoxes().size(), 3);
    dialog.checkBoxes().at(0)->setChecked(true);
    dialog.checkBoxes().at(1)->setChecked(true);
    EXPECT_FALSE(dialog.isAgreed());
    dialog.agreeButton()->click();
    QTest::qWait(100);
    EXPECT_EQ(platform->recorder().count("member"), 0) << "Agree does nothing before every box is checked: "
                                                       << qPrintable(platform->recorder().records("member").value(0).path);
    dialog.checkBoxes().at(2)->setChecked(true);
    EXPECT_TRUE(dialog.isAgreed());
    dialog.checkBoxes().at(0)->setChecked(false);
    EXPECT_FALSE(dialog.isAgreed()) << "unchecking a box takes the agreement back";
    dialog.checkBoxes().at(0)->setChecked(true);
    dialog.agreeButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(platform->recorder().waitFor("member", 1, 3000));
    EXPECT_TRUE(platform->recorder().records("member").first().path.endsWith("/terms/game/agreement"));
    EXPECT_FALSE(usageRecord("installdialog.agreement.ok").isEmpty());
}

TEST_F(Launcher, DownloadResultsAreJudgedByTheirCode)
{
    installRecord("11", env.root() + "/games/beta", "beta");
    games["11"]->installInfo().version = "4";
    games["11"]->installInfo().execName = "beta -w";
    struct Row
    {
        const char* description;
        int code;
        bool result;
        const char* message;
        int codeAfter;
    };
    const Row rows[] = {
        {"a current game keeps its recorded version", -1001, true, nullptr, 4},
        {"50003 is a network problem", 50003, false,
         "There was a problem with the network. Check the status and try again.", 50003},
        {"60004 is a full disk", 60004, false, "There is not enough free disk space. After gaining space and try again.",
         60004},
        {"70002 is a general error named twice", 70002, false,
         "An error occurred while updating. (70002)\nSearch \"70002\" in Customer Center.", 70002},
        {"-44 shows the network box", -44, false, "Failed to connect. Check the network connection.", -44},
        {"an unexpected engine code is no success", -5, false, nullptr, -5},
        {"0 succeeds without a version", 0, true, nullptr, 0},
        {"a version is recorded", 7, true, nullptr, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        QZupopupBox::TestScript::clear();
        int code = row.code;
        QString exe = "beta";
        EXPECT_EQ(GameLauncher().onDownloadResult("11", code, exe, QString()), row.result);
        EXPECT_EQ(code, row.codeAfter);
        const auto shown = QZupopupBox::TestScript::shown();
        if (row.message) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.first().message, row.message);
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
        if (row.code == -1001) {
            EXPECT_EQ(exe, "beta -w");
        }
    }
    const QString key = InstalledGames::registryKey("11");
    EXPECT_EQ(quarn::os::Registry::string(HKEY_CURRENT_USER, key, "Version").value_or(QString()), "7");
    EXPECT_EQ(quarn::os::Registry::dword(HKEY_CURRENT_USER, key, "Installed").value_or(0), 1u);
    QTest::qWait(300);
    QList<int> failures;
    for (const auto& record : platform->recorder().records("usagelog")) {
        const QJsonObject json = record.json.toObject();
        if (json.value("action_code").toString() == "game.download.fail")
            failures.append(json.value("action_info").toObject().value("error_code").toInt());
    }
    std::sort(failures.begin(), failures.end());
    EXPECT_EQ(failures, (QList<int>{-44, -5, 50003, 60004, 70002})) << "every failure is reported, the unexpected one too";
}

TEST_F(Launcher, AMissingExecutableMeansABrokenInstallation)
{
    env.enterFolder();
    installRecord("11", env.root() + "/games/beta", "beta");
    const QString manifest = GameManifest::path("11");
    ASSERT_TRUE(GameManifest::writeGameInfo(manifest, QJsonObject{{"version", "3"}}));
    games["11"]->installInfo().installed = true;
    QZupopupBox::TestScript::push(1);
    EXPECT_FALSE(GameLauncher().playGame("11", 3, "beta", QString()));
    EXPECT_EQ(QZupopupBox::TestScript::shown().value(0).title, "Game Install Error");
    EXPECT_FALSE(quarn::os::Registry::keyExists(HKEY_CURRENT_USER, InstalledGames::registryKey("11")));
    EXPECT_FALSE(QFile::exists(manifest));
    EXPECT_FALSE(games["11"]->installInfo().installed);
    EXPECT_EQ(games["11"]->installInfo().version, "0");
}

TEST_F(Launcher, AgreementDialogClosesByCancelOrCloseAndSaysSo)
{
    for (const bool byClose : {false, true}) {
        platform->recorder().clear("usagelog");
        AgreementDialog dialog("55");
        (byClose ? dialog.closeButton() : dialog.cancelButton())->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(usageRecord("installdialog.agreement.cancel").isEmpty()) << (byClose ? "close" : "cancel");
    }
}

TEST_F(Launcher, AFinishedInstallMakesOnlyTheGamesOwnProgramRunnable)
{
    const QString folder = env.root() + "/games/beta";
    const QString outside = env.writeFile("outside/tool", "#!/bin/sh\n");
    QFile::setPermissions(outside, QFile::ReadOwner | QFile::WriteOwner);
    env.writeFile("games/beta/bin/game", "#!/bin/sh\n");
    QFile::setPermissions(folder + "/bin/game", QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(outside, folder + "/tool"));
    installRecord("11", folder, "bin/game");
    struct Row
    {
        const char* description;
        const char* execName;
        QString file;
        bool runnable;
    };
    const Row rows[] = {
        {"a name leading out of the folder is left alone", "../../outside/tool", outside, false},
        {"a link inside the folder is not followed", "tool -window", outside, false},
        {"the program the version names becomes runnable, its arguments aside", "bin/game -window",
         folder + "/bin/game", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        int code = 3;
        QString exe = row.execName;
        ASSERT_TRUE(GameLauncher().onDownloadResult("11", code, exe, QString()));
        EXPECT_EQ(QFileInfo(row.file).isExecutable(), row.runnable);
    }
}
