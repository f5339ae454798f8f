#include "tempenv.h"

#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QResource>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

class ResourcePackTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registered = QResource::registerResource(quarn::test::binDir() + "/hvzu.rcc");
    }
    void SetUp() override { ASSERT_TRUE(registered) << "the pack beside the programs did not load"; }
    static bool registered;
};
bool ResourcePackTest::registered = false;

TEST_F(ResourcePackTest, PicturesHaveTheSizesTheirReadersRelyOn)
{
    const struct
    {
        const char* path;
        QSize size;
    } cases[] = {
        {":/MainWindow/resource/main/default_profile_28x28.png", {28, 28}},
        {":/MainWindow/resource/main/default_bg_1200x768.png", {1200, 768}},
        {":/Loading/resource/main/loading/1.png", {58, 58}},
        {":/Loading/resource/main/loading/12.png", {58, 58}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QImageReader(c.path).size(), c.size) << c.path;
}

TEST_F(ResourcePackTest, EveryNamedPictureLoads)
{
    const char* pictures[] = {
        ":/MainWindow/resource/main/HVZU.ico",
        ":/MainWindow/resource/main/btn_popup_close_nor.png",
        ":/MainWindow/resource/main/btn_popup_close_hover.png",
        ":/MainWindow/resource/main/btn_popup_close_press.png",
        ":/MainWindow/resource/main/btn_close_off.png",
        ":/MainWindow/resource/main/btn_gnb_notice_focus.png",
        ":/MainWindow/resource/main/btn_noticemore_hover",
        ":/MainWindow/resource/main/btn_noticemore_pressed.png",
        ":/MainWindow/resource/main/quarn_logo_pressed.png",
        ":/MainWindow/resource/main/tirn7_popup_bg.png",
        ":/MainWindow/resource/main/ic_notice_unconfirmed.png",
        ":/MainWindow/resource/main/blit_dot.png",
        ":/Login/resource/main/Login/btn_minimum_Pressed.png",
        ":/Login/resource/main/Login/checkbox_uncheck_pressed.png",
        ":/Login/resource/main/Login/quarn_logo.png",
        ":/Login/resource/main/login/quarn_logo_otp.png",
        ":/Login/resource/main/login/otp_inputbox_hover.png",
        ":/GamePage/resource/gamepage/progress_effect_on.png",
        ":/GamePage/resource/gamepage/btn_minimum_Pressed.png",
        ":/Install/resource/main/install/blit_dot.png",
        ":/Agreement/resource/main/agreement/agreement_top_bg.png",
        ":/Agreement/resource/main/agreement/agreement_uncheck_pressed.png",
        ":/Config/resource/main/config/setting_checked_disable.png",
        ":/Config/resource/main/config/selectbox_hover.png",
    };
    for (const char* path : pictures)
        EXPECT_FALSE(QImage(path).isNull()) << path;
}

TEST_F(ResourcePackTest, AnimationsHaveSeveralFramesThatDecode)
{
    for (const char* path : {":/MainWindow/resource/main/splash.gif", ":/MainWindow/resource/main/waiting.gif"}) {
        QMovie movie(path);
        ASSERT_TRUE(movie.isValid()) << path;
        EXPECT_GT(movie.frameCount(), 1) << path;
        ASSERT_TRUE(movie.jumpToFrame(0)) << path;
        const QImage frame = movie.currentImage();
        EXPECT_FALSE(frame.isNull()) << path;
    }
    // The splash draws an accent bar; the decoded frame must still show it.
    QMovie splash(":/MainWindow/resource/main/splash.gif");
    ASSERT_TRUE(splash.jumpToFrame(0));
    const QColor bar = splash.currentImage().pixelColor(105, 171);
    EXPECT_GT(bar.red(), 200);
    EXPECT_LT(bar.blue(), 120);
}

TEST_F(ResourcePackTest, SoundsAreWaveFiles)
{
    const char* sounds[] = {"button_normal_hover", "button_normal_click", "button_click_miss", "popup_normal",
                            "popup_warn", "game_start", "end_update", "receive_notice"};
    for (const char* name : sounds) {
        QFile file(QStringLiteral(":/MIRT/resource/sound/%1.wav").arg(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray head = file.read(44);
        EXPECT_TRUE(head.startsWith("RIFF")) << name;
        EXPECT_EQ(head.mid(8, 8), QByteArray("WAVEfmt ")) << name;
        EXPECT_GT(file.size(), 44 + 100) << name;
    }
}

TEST_F(ResourcePackTest, AgreementsAreRtfDocuments)
{
    const char* names[] = {"px", "dh", "ryle", "agreement_text_1", "agreement_text_2", "agreement_text_3",
                           "agreement_text_dh_1", "agreement_text_vq_1", "agreement_text_vq_2", "agreement_text_vq_3"};
    for (const char* name : names) {
        QFile file(QStringLiteral(":/Agreement/resource/main/agreement/%1.rtf").arg(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(file.readAll().startsWith("{\\rtf1")) << name;
    }
}

TEST_F(ResourcePackTest, TranslationsOfBothProgramsLoad)
{
    for (const char* name : {"quarn_ko", "quarn_en", "hvzu_auto_ko", "hvzu_auto_en"}) {
        QTranslator translator;
        EXPECT_TRUE(translator.load(QStringLiteral(":/Language/%1.qm").arg(name))) << name;
    }
    // One text of each window a member meets on the way in, the sign-in window first: each
    // reads in Korean, and in English as plain English.
    const struct
    {
        const char* file;
        const char* context;
        const char* source;
        const char* translation;
    } cases[] = {
        {"quarn_ko", "QObject", "Cancel", "취소"},
        {"quarn_ko", "LoginDialog", "Sign In", "로그인"},
        {"quarn_ko", "LoginDialog", "Keep me signed in", "로그인 상태 유지"},
        {"quarn_ko", "Application", "Please check your ID or password.", "아이디 또는 비밀번호를 확인해 주세요."},
        {"quarn_ko", "OTPDialog", "Authenticate", "인증"},
        {"quarn_ko", "ConfigDialog", "General", "일반"},
        {"quarn_ko", "QGamePage", "Play", "플레이"},
        {"quarn_ko", "InstallDialog", "next", "다음"},
        {"quarn_ko", "LoginDialog", "Arial", "Noto Sans CJK KR"},
        {"quarn_en", "MainWindow", "Do you want to exit TIRN7?", "Do you want to exit QUARN?"},
        {"quarn_en", "ConfigPageNotification", "Sound when noti", "Play a sound with notifications"},
        {"quarn_en", "LoginDialog", "Find PW", "Find password"},
        {"hvzu_auto_ko", "AutoUpdateDialog", "Client Update...", "클라이언트 업데이트 중..."},
    };
    for (const auto& c : cases) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/Language/%1.qm").arg(c.file))) << c.file;
        EXPECT_EQ(translator.translate(c.context, c.source), QString::fromUtf8(c.translation))
            << c.file << " " << c.context << " " << c.source;
    }
}

} // namespace
