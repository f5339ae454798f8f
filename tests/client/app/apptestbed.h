#pragma once

#include "client/core/startupvalues.h"
#include "client/widgets/qzupopupbox.h"
#include "testplatform/testplatform.h"

#include "privatexserver.h"
#include "tempenv.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <vector>

class Application;

// Pages the client asks the desktop to open, kept instead of starting a browser. The client
// routes web pages to its own opener when it starts: a bed's start() hands them back here.
class OpenedPages : public QObject
{
    Q_OBJECT
public:
    OpenedPages();
    ~OpenedPages() override;
    // Takes the pages again from whatever opener was installed since.
    static void reinstall();
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url);
};

// A client start against the in-process test platform: private program folder, registry,
// runtime folder and settings, the environment table pointed at the platform, message boxes
// answered from a script, and pages recorded. start() builds the application object with the
// bed's start-up values, and it runs its start-up at once; the object must be gone before the
// bed.
class AppTestBed
{
public:
    AppTestBed();
    ~AppTestBed();

    void writeAccounts(const QJsonArray& accounts) const;
    void writeSettings(const QJsonObject& general) const;
    // Marks the network-location question as answered.
    void answerLocationQuestion() const;
    // Starts display and points the application's Qt at it (the xcb platform); false when no
    // Xvfb runs here.
    bool useDisplay(quarn::test::PrivateXServer& display);

    // Extra command-line arguments after the program path.
    std::unique_ptr<Application> start(const QStringList& arguments = {});
    // Demo (with game 14, "Alpha") signed in automatically beside the other accounts, the main
    // window up and its start-up done; null when that failed. `settings` adds to the general
    // settings written for the start (a language, say).
    std::unique_ptr<Application> startSignedIn(const QJsonArray& otherAccounts = {}, const QJsonObject& settings = {});
    // The client program copied into this bed's folder, for second starts whose logs stay here.
    QString copyClientProgram() const;

    QStringList usageActions() const;
    QList<QJsonObject> usageRecords(const QString& action) const;
    int requestCount(const QString& channel, const QString& path) const;

    quarn::test::TempEnv env;
    QTemporaryDir fixtures;
    std::unique_ptr<testplatform::TestPlatform> platform;
    QZupopupBox::TestScript boxes;
    // The start-up values the application is given, as main() would read them.
    StartupValues startup;

private:
    std::vector<QByteArray> m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;
};

// The demo account and its password.
QJsonObject demoAccount();
// Spins the event loop until the predicate holds or the time is up.
bool waitUntil(const std::function<bool()>& predicate, int timeoutMs = 15000);
