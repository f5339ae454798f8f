#include "client/core/desktoplanguage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

TEST(DesktopLanguage, TheDesktopsMessagesLanguageDecides)
{
    struct Row
    {
        const char* description;
        QStringList variables;
        const char* code;
    };
    const Row rows[] = {
        {"a Korean LANG", {"LANG=ko_KR.UTF-8"}, "ko"},
        {"the C locale reads as English", {"LANG=C.UTF-8"}, "en"},
        {"nothing set reads as English", {}, "en"},
        {"LC_MESSAGES outweighs LANG", {"LANG=en_US.UTF-8", "LC_MESSAGES=ko_KR.UTF-8"}, "ko"},
        {"LC_ALL outweighs both", {"LANG=ko_KR.UTF-8", "LC_MESSAGES=ko_KR.UTF-8", "LC_ALL=de_DE.UTF-8"}, "en"},
        {"an empty LC_ALL is passed over", {"LC_ALL=", "LANG=ko"}, "ko"},
    };
    for (const Row& row : rows) {
        QProcessEnvironment environment;
        for (const QString& variable : row.variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        EXPECT_EQ(DesktopLanguage::code(environment), row.code) << row.description;
    }
}

TEST(DesktopLanguage, QtsOwnTextsComeInKoreanAndEnglishNeedsNone)
{
    QTranslator korean;
    ASSERT_TRUE(DesktopLanguage::loadQtTexts(korean, "ko")) << "Debian's Qt translations are installed";
    const QString lookIn = korean.translate("QFileDialog", "Look in:");
    EXPECT_FALSE(lookIn.isEmpty());
    EXPECT_NE(lookIn, "Look in:");
    QTranslator english;
    EXPECT_FALSE(DesktopLanguage::loadQtTexts(english, "en"));
}
