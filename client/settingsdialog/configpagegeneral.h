#pragma once

#include "configdirtychk.h"

#include <QMap>
#include <QPair>

class AdvancePushButton;
class ConfigGroupWidget;
class QCheckBox;
class QComboBox;
struct StartupValues;

namespace conf {
class ConfigGeneral;
}

// Page 0 of the settings dialog: start with the system, connection type with saved id and
// automatic sign-in, the game library folders, and the interface language (whose box is not
// shown; a changed language asks for a restart). Saving keeps the start-up entry in step.
class ConfigPageGeneral : public ConfigDirtyChk
{
    Q_OBJECT

public:
    // The start-up values and the section are not owned.
    ConfigPageGeneral(const StartupValues& startup, conf::ConfigGeneral* general, QWidget* parent = nullptr);

    QComboBox* languageBox() const { return m_language; }
    QCheckBox* autoStartBox() const { return m_autoStart; }
    QComboBox* connectionBox() const { return m_connection; }
    QCheckBox* saveIdBox() const { return m_saveId; }
    QCheckBox* autoLoginBox() const { return m_autoLogin; }
    AdvancePushButton* folderButton() const { return m_folders; }

    // Code to (native name, translated name), in key order.
    static QMap<QString, QPair<QString, QString>> languages();
    // Name of the start-up entry.
    static QString autoStartName();
    // The program the start-up entry starts: the self-updater in the data folder.
    QString autoStartProgram() const;

public slots:
    bool saveChange() override;
    void revertChange() override;

    void onStateChangedSaveId(int nState);
    void onClickedListPath();
    void onChangeConnectiontype(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void makeLanguageGroup();
    void makeStartupGroup();
    void makeConnectionGroup();
    void makeDownloadGroup();
    void connectControls();
    void selectLanguage(const QString& code);
    void selectConnectionType(int type);
    void applyWebLoginLock();
    void askRestart();
    void updateAutoStartup(bool startup) const;
    static void registerAutoStartup(const QString& path);
    static void unregisterAutoStartup();

    const StartupValues& m_startup;
    conf::ConfigGeneral* m_general;
    QComboBox* m_language = nullptr;
    QCheckBox* m_autoStart = nullptr;
    QComboBox* m_connection = nullptr;
    QCheckBox* m_saveId = nullptr;
    QCheckBox* m_autoLogin = nullptr;
    AdvancePushButton* m_folders = nullptr;
    ConfigGroupWidget* m_languageGroup = nullptr;
    ConfigGroupWidget* m_startupGroup = nullptr;
    ConfigGroupWidget* m_connectionGroup = nullptr;
    ConfigGroupWidget* m_downloadGroup = nullptr;
};
