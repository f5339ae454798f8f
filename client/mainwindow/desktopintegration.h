#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

struct StartupValues;

// What the client leaves on the desktop around the main window: the hvzu:// handler, the crash
// reporter, and a game's launcher entries on the desktop and in the applications menu, made
// when an install asked for them.
class DesktopIntegration : public QObject
{
    Q_OBJECT

public:
    // The start-up values must outlive the helper.
    DesktopIntegration(const StartupValues& startup, QObject* parent);

    void registerUrlProtocol();
    void installCrashReport();

    // A game's shortcut: its target, its icon group and the Internet-shortcut text.
    struct Shortcut
    {
        QString target;
        int iconIndex = 0;
        QByteArray internetShortcut;
    };
    static Shortcut shortcutFor(const QString& gameNumber, const QString& iconFile);

    // The entries an install asked for; each is made once and then forgotten.
    void setWanted(bool desktop, bool startMenu);
    bool desktopShortcutWanted() const { return m_makeDesktopShortcut; }
    bool startMenuShortcutWanted() const { return m_makeStartMenuShortcut; }
    // A game's page asked for its desktop entry.
    void makeDesktopShortcut(const QString& gameNumber);
    // After an install: the entries asked for, if any.
    void getIcon(const QString& gameNumber);
    void makeSymbolicLink(const QString& gameNumber, const QString& filePath);

private:
    QString programFile() const;

    const StartupValues& m_startup;
    bool m_makeDesktopShortcut = false;
    bool m_makeStartMenuShortcut = false;
};
