#include "client/core/startupvalues.h"
#include "client/settings/configgeneral.h"
#include "client/settingsdialog/configpagegeneral.h"

#include "tempenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStackedWidget>

#include <gtest/gtest.h>

class ConfigPageGeneralTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        general.saveId = true;
        general.autologin = true;
    }

    void choose(ConfigPageGeneral& page, int type) const
    {
        page.connectionBox()->setCurrentIndex(page.connectionBox()->findData(type));
    }

    quarn::test::TempEnv env;
    conf::ConfigGeneral general{QStringLiteral("/tmp")};
    QStackedWidget host;
    StartupValues startup;
};

TEST_F(ConfigPageGeneralTest, PublicPcClearsTheSignInSwitchesAndPrivatePcRestoresThemFromTheSettings)
{
    ConfigPageGeneral page(startup, &general, &host);
    ASSERT_TRUE(page.saveIdBox()->isEnabled());
    page.autoLoginBox()->setChecked(false);

    choose(page, 1);
    EXPECT_FALSE(page.saveIdBox()->isChecked());
    EXPECT_FALSE(page.saveIdBox()->isEnabled());
    EXPECT_FALSE(page.autoLoginBox()->isChecked());
    EXPECT_FALSE(page.autoLoginBox()->isEnabled());

    choose(page, 0);
    EXPECT_TRUE(page.saveIdBox()->isChecked());
    EXPECT_TRUE(page.autoLoginBox()->isChecked()) << "from the stored setting, not from what was shown before";
    EXPECT_TRUE(page.autoLoginBox()->isEnabled());
    EXPECT_TRUE(page.isDirty());
}

TEST_F(ConfigPageGeneralTest, AutomaticSignInNeedsTheSavedId)
{
    ConfigPageGeneral page(startup, &general, &host);
    page.saveIdBox()->setChecked(false);
    EXPECT_FALSE(page.autoLoginBox()->isChecked());
    EXPECT_FALSE(page.autoLoginBox()->isEnabled());
    page.saveIdBox()->setChecked(true);
    EXPECT_TRUE(page.autoLoginBox()->isEnabled());
    EXPECT_FALSE(page.autoLoginBox()->isChecked()) << "enabled again, but not checked for the user";
}

TEST_F(ConfigPageGeneralTest, SessionFromAGameLocksTheSignInControls)
{
    startup.webLoginFlag = true;
    general.connectionType = 0;
    ConfigPageGeneral page(startup, &general, &host);
    page.revertChange();
    for (QWidget* control : {static_cast<QWidget*>(page.connectionBox()), static_cast<QWidget*>(page.saveIdBox()),
                             static_cast<QWidget*>(page.autoLoginBox())}) {
        EXPECT_FALSE(control->isEnabled());
        EXPECT_EQ(control->toolTip(),
                  "You can't change Auto Login configs.<br>You logged in with Web-Login information.");
    }
    EXPECT_TRUE(page.saveIdBox()->isChecked());
    EXPECT_TRUE(page.autoLoginBox()->isChecked());
}

TEST_F(ConfigPageGeneralTest, LanguageListNamesOtherLanguagesInBothForms)
{
    struct Case { const char* description; QString stored; QString current; QStringList texts; };
    const QString korean = QString::fromUtf16(u"\uD55C\uAD6D\uC5B4");
    const Case cases[] = {
        {"Korean is current", "ko", "ko", {"English(English)", korean}},
        {"English is current", "en", "en", {"English", korean + "(Korean)"}},
        {"an unknown code leaves English current", "fr", "en", {"English(English)", korean + "(Korean)"}},
    };
    for (const Case& c : cases) {
        general.lang = c.stored;
        ConfigPageGeneral page(startup, &general, &host);
        QStringList texts;
        for (int i = 0; i < page.languageBox()->count(); ++i)
            texts << page.languageBox()->itemText(i);
        EXPECT_EQ(texts, c.texts) << c.description;
        EXPECT_EQ(page.languageBox()->currentData().toString(), c.current) << c.description;
    }
}
