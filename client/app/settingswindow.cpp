#include "settingswindow.h"

#include "application.h"
#include "client/settingsdialog/configdialog.h"

ConfigDialog* SettingsWindow::dialog() const
{
    return m_configDialog;
}

void SettingsWindow::show(Application& application, StartupValues& startup, conf::ConfigStore* config,
                          QWidget* parent, int nStartPage)
{
    if (m_configDialog) {
        m_configDialog->setPageIndex(nStartPage);
        return;
    }
    m_configDialog = new ConfigDialog(startup, config, parent);
    m_configDialog->setModal(false);
    QObject::connect(m_configDialog, &QDialog::finished, &application, &Application::onFinishConfig);
    m_configDialog->updatePage();
    m_configDialog->setPageIndex(nStartPage);
    m_configDialog->setWindowState(m_configDialog->windowState() & ~Qt::WindowMinimized);
    m_configDialog->show();
    m_configDialog->activateWindow();
    m_configDialog->raise();
}

void SettingsWindow::close()
{
    if (m_configDialog) {
        m_configDialog->hide();
        m_configDialog->reject();
    }
}

void SettingsWindow::release()
{
    if (m_configDialog) {
        m_configDialog->deleteLater();
        m_configDialog = nullptr;
    }
}

void SettingsWindow::destroy()
{
    delete m_configDialog.data();
}
