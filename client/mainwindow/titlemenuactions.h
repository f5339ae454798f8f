#pragma once

#include <QObject>
#include <QString>

class QWidget;
struct StartupValues;

// What the title bar's menus and links ask: the member's web pages (opened signed in), the
// settings dialog and the language of the next start.
class TitleMenuActions : public QObject
{
    Q_OBJECT

public:
    // The window (the parent of the questions) and the start-up values must outlive the helper.
    TitleMenuActions(QWidget& window, const StartupValues& startup);

    void onCashCharge();
    void onMyInfo();
    void onMyTimeline();
    void onMyCash();
    void onGameHomePage(const QString& gameCode);
    void onGameCardLink(const QString& gameCode, const QString& cardNo);
    void onUserRestricted();
    void menuSystemSetting();
    // A language menu entry was chosen (the sender): it is stored and, if the member agrees,
    // the client restarts in it.
    void onChangeLanguage();

private:
    QWidget& m_window;
    const StartupValues& m_startup;
};
