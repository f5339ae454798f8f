#pragma once

#include <QObject>
#include <QString>

class DesktopIntegration;
class GamePageDeck;
class QWidget;

// The install end of the main window: an install the wizard asks for starts as a patch once
// the game is bought; a finished patch registers the game, makes the shortcuts asked for and,
// unless the member is restricted or the game is in maintenance, starts it.
class GameInstallFlow : public QObject
{
    Q_OBJECT

public:
    // The window (the parent of its questions), the shortcut maker and the pages must outlive
    // the flow.
    GameInstallFlow(QWidget& window, DesktopIntegration& desktop, const GamePageDeck& pages);

    void clickedFirstInstall(const QString& gameNumber, int version, bool shortcut, bool startmenu);
    bool checkPurchase(const QString& gameNumber);
    void onFinishedPatch(QString gameCode, int version, QString execName, QString exeArgs);

private:
    QWidget& m_window;
    DesktopIntegration& m_desktop;
    const GamePageDeck& m_pages;
};

// The absolute path of an installed game's executable from its registry record; an
// executable name with blanks is found by trying ever longer prefixes.
QString getGameExecutablePath(const QString& gameCode);
