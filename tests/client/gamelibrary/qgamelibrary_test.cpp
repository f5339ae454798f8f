#include "client/gamelibrary/gamelibrarysource.h"
#include "client/gamelibrary/gamemaintenance.h"
#include "client/gamelibrary/playbuttonstate.h"
#include "client/gamelibrary/qgamelibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(ElapsedTimeTextTest, EachRangeAtItsBoundaries)
{
    const QDateTime now(QDate(2024, 6, 15), QTime(12, 0, 0), Qt::UTC);
    struct Case { const char* name; qint64 secondsAgo; const char* text; };
    const Case cases[] = {
        {"a moment still to come is just now", -120, "just now"},
        {"half a minute is just now", 30, "just now"},
        {"59 seconds is still just now", 59, "just now"},
        {"one minute", 60, "1 minutes ago"},
        {"59 minutes", 3599, "59 minutes ago"},
        {"ninety minutes is one hour", 5400, "1 hours ago"},
        {"a second short of a day", 86399, "23 hours ago"},
        {"one day", 86400, "1 days ago"},
        {"a second short of eight days", 691199, "7 days ago"},
        {"eight days shows the date", 691200, "2024year 06month 07day"},
        {"ten days shows the date", 864000, "2024year 06month 05day"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QGameLibrary::getElapsedTimeText(now.addSecs(-c.secondsAgo), 0, now), c.text) << c.name;
}

TEST(ElapsedTimeTextTest, TheOffsetShiftsOnlyTheDate)
{
    const QDateTime now(QDate(2024, 6, 15), QTime(12, 0, 0), Qt::UTC);
    const QDateTime late(QDate(2024, 5, 31), QTime(23, 30, 0), Qt::UTC);
    EXPECT_EQ(QGameLibrary::getElapsedTimeText(late, 3600, now), "2024year 06month 01day");
    EXPECT_EQ(QGameLibrary::getElapsedTimeText(now.addSecs(-120), 86400 * 30, now), "2 minutes ago");
}

TEST(GameMaintenanceTest, OnlyAnEntryWhoseWindowHoldsNowCounts)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(5000);
    struct Case { const char* name; const char* reply; bool active; const char* message; };
    const Case cases[] = {
        {"no entries", R"({"value": {"maintenance_info": []}})", false, ""},
        {"reply without value", R"({"result": "0"})", false, ""},
        {"not JSON", "<html>", false, ""},
        {"window around now", R"({"value": {"maintenance_info": [{"start_dt": 1000, "end_dt": 9000, "msg": "m"}]}})", true, "m"},
        {"open window", R"({"value": {"maintenance_info": [{"msg": "open"}]}})", true, "open"},
        {"ended window", R"({"value": {"maintenance_info": [{"start_dt": 1000, "end_dt": 5000}]}})", false, ""},
        {"future window", R"({"value": {"maintenance_info": [{"start_dt": 6000}]}})", false, ""},
        {"the first counting entry gives the text",
         R"({"value": {"maintenance_info": [{"end_dt": 10}, {"msg": "second"}, {"msg": "third"}]}})", true, "second"},
    };
    for (const Case& c : cases) {
        const GameMaintenance state = GameMaintenance::fromReply(c.reply, now);
        EXPECT_EQ(state.active, c.active) << c.name;
        EXPECT_EQ(state.message, c.message) << c.name;
    }
}

TEST(PlayButtonStateTest, EarlierRowsWin)
{
    auto inputs = [](bool installed, bool patching, bool paused) {
        PlayButtonInputs in;
        in.install.installed = installed;
        in.install.patching = patching;
        in.install.paused = paused;
        return in;
    };
    struct Case { const char* name; PlayButtonInputs in; PlayButtonState state; };
    PlayButtonInputs gaming = inputs(true, false, false);
    gaming.gaming = true;
    gaming.maintenance = true;
    PlayButtonInputs gamingWhilePatched = inputs(true, true, false);
    gamingWhilePatched.gaming = true;
    PlayButtonInputs maintenance = inputs(false, true, false);
    maintenance.maintenance = true;
    PlayButtonInputs outdated = inputs(true, false, false);
    outdated.needsUpdate = true;
    PlayButtonInputs starting = inputs(true, false, false);
    starting.starting = true;
    const Case cases[] = {
        {"a running job beats a running game", gamingWhilePatched, PlayButtonState::Pause},
        {"a running game beats maintenance", gaming, PlayButtonState::Playing},
        {"a started game waits for its connection", starting, PlayButtonState::Starting},
        {"maintenance beats a job", maintenance, PlayButtonState::Maintenance},
        {"a running job can be paused", inputs(false, true, false), PlayButtonState::Pause},
        {"a paused job can be resumed", inputs(true, true, true), PlayButtonState::Resume},
        {"not installed", inputs(false, false, false), PlayButtonState::Install},
        {"installed and outdated", outdated, PlayButtonState::Update},
        {"installed and current", inputs(true, false, false), PlayButtonState::Play},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playButtonState(c.in), c.state) << c.name;
    }
    EXPECT_FALSE(isPlayButtonEnabled(PlayButtonState::Maintenance));
    EXPECT_TRUE(isPlayButtonEnabled(PlayButtonState::Resume));
}

} // namespace

namespace {

TEST(GameLibrarySourceTest, PicturesComeOnlyFromWebAddresses)
{
    struct Case { const char* text; const char* address; };
    const Case cases[] = {
        {"https://img.example.com/cover.png", "https://img.example.com/cover.png"},
        {"http://127.0.0.1:8080/img/cover_8.png", "http://127.0.0.1:8080/img/cover_8.png"},
        {"/etc/passwd", ""},
        {"file:///home/kim/.ssh/id_rsa", ""},
        {":/GamePage/resource/gamepage/progress_bg.png", ""},
        {"ftp://example.com/cover.png", ""},
        {"http:///cover.png", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameLibrarySource::webAddress(c.text), QString(c.address)) << c.text;
}

} // namespace
