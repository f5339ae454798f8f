#include "configpagegeneral.h"

#include "configdownfolderdialog.h"
#include "client/settings/configgeneral.h"
#include "configgroupwidget.h"

#include "client/core/fileconstants.h"
#include "client/core/startupvalues.h"
#include "client/webapi/remotelog.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/os/autostart.h"
#include "platform/os/windowsname.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonObject>
#include <QLabel>

namespace {

constexpr int kGroupX = 30;

int bottomOf(const QWidget* group)
{
    return group->y() + group->height();
}

} // namespace

ConfigPageGeneral::ConfigPageGeneral(const StartupValues& startup, conf::ConfigGeneral* general, QWidget* parent)
    : ConfigDirtyChk(parent)
    , m_startup(startup)
    , m_general(general)
{
    makeLanguageGroup();
    makeStartupGroup();
    makeConnectionGroup();
    makeDownloadGroup();
    setFixedHeight(bottomOf(m_downloadGroup) + 31);
    setViewSize(419, 335);
    for (ConfigGroupWidget* group : {m_languageGroup, m_startupGroup, m_connectionGroup, m_downloadGroup})
        group->setFixedWidth(qMax(0, width() - kGroupX));
    connectControls();
    onChangeConnectiontype(m_general->connectionType);
}

QMap<QString, QPair<QString, QString>> ConfigPageGeneral::languages()
{
    return {
        {QStringLiteral("en"), {QStringLiteral("English"), tr("English")}},
        {QStringLiteral("ko"), {QString::fromUtf16(u"\uD55C\uAD6D\uC5B4"), tr("Korean")}},
    };
}

QString ConfigPageGeneral::autoStartName()
{
    return QStringLiteral("QUARN%1").arg(nameSuffix);
}

QString ConfigPageGeneral::autoStartProgram() const
{
    if (m_startup.dataDir.isEmpty())
        return QString();
    return QDir::cleanPath(m_startup.dataDir + QLatin1Char('/') + localProgramName(Files::kUpdaterProgram));
}

void ConfigPageGeneral::makeLanguageGroup()
{
    m_languageGroup = new ConfigGroupWidget(tr("Language"), tr("select language for TIRN7"), this);
    m_language = m_languageGroup->addComboBox(200, false, QString());
    const auto table = languages();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const bool current = it.key().compare(m_general->lang, Qt::CaseInsensitive) == 0;
        const QString text = current ? it.value().first
                                     : QStringLiteral("%1%2").arg(it.value().first,
                                                                  QLatin1Char('(') + it.value().second + QLatin1Char(')'));
        m_language->addItem(text, it.key());
    }
    selectLanguage(m_general->lang);
    // The language is chosen in the main window's menu; the page only carries it.
    m_languageGroup->hide();
}

void ConfigPageGeneral::makeStartupGroup()
{
    m_startupGroup = new ConfigGroupWidget(tr("Auto Startup"), QString(), this);
    m_autoStart = m_startupGroup->addCheckBox(tr("Launch Tirn7 when system starts"), m_general->startup, QString());
    m_startupGroup->move(kGroupX, 30);
}

void ConfigPageGeneral::makeConnectionGroup()
{
    const QString tooltip = QStringLiteral("%1<br/><br/><span style=\"font-weight:bold;\">%2</span>")
                                .arg(tr("select connection type for TIRN7"),
                                     tr("using public-pc may cause security problem"));
    m_connectionGroup = new ConfigGroupWidget(tr("Connection Type"), tooltip, this);
    m_connection = m_connectionGroup->addComboBox(173, false, QString());
    m_connection->addItem(tr("Private PC"), 0);
    m_connection->addItem(tr("Public PC"), 1);
    selectConnectionType(m_general->connectionType);
    QLabel* label = m_connectionGroup->addLabel(tr("Auto Login"), QString(), 0);
    label->setStyleSheet(QStringLiteral("font:12px; color:#333333;"));
    m_saveId = m_connectionGroup->addCheckBox(tr("Save ID"), m_general->saveId, QString());
    m_autoLogin = m_connectionGroup->addInlineCheckBox(tr("Auto login when launch"), m_saveId->x() + m_saveId->width() + 20,
                                                       15, false, m_general->autologin, QString());
    m_connectionGroup->move(kGroupX, bottomOf(m_startupGroup) + 30);
}

void ConfigPageGeneral::makeDownloadGroup()
{
    const QString tooltip = tr("manage folder for TIRN7");
    m_downloadGroup = new ConfigGroupWidget(tr("Download"), tooltip, this);
    m_folders = m_downloadGroup->addButton(tr("My Game Folder"), tooltip);
    m_downloadGroup->move(kGroupX, bottomOf(m_connectionGroup) + 14);
}

void ConfigPageGeneral::connectControls()
{
    const auto comboChanged = qOverload<int>(&QComboBox::currentIndexChanged);
    connect(m_language, comboChanged, this, &ConfigPageGeneral::setDirty);
    connect(m_connection, comboChanged, this, &ConfigPageGeneral::setDirty);
    for (QCheckBox* box : {m_autoStart, m_saveId, m_autoLogin})
        connect(box, &QCheckBox::stateChanged, this, &ConfigPageGeneral::setDirty);
    connect(m_saveId, &QCheckBox::stateChanged, this, &ConfigPageGeneral::onStateChangedSaveId);
    connect(m_connection, comboChanged, this, &ConfigPageGeneral::onChangeConnectiontype);
    connect(m_folders, &QPushButton::clicked, this, &ConfigPageGeneral::onClickedListPath);
}

void ConfigPageGeneral::selectLanguage(const QString& code)
{
    for (int i = 0; i < m_language->count(); ++i) {
        if (m_language->itemData(i).toString().compare(code, Qt::CaseInsensitive) == 0) {
            m_language->setCurrentIndex(i);
            return;
        }
    }
}

void ConfigPageGeneral::selectConnectionType(int type)
{
    const int index = m_connection->findData(type);
    if (index >= 0)
        m_connection->setCurrentIndex(index);
}

void ConfigPageGeneral::onStateChangedSaveId(int nState)
{
    if (nState == Qt::Checked) {
        m_autoLogin->setEnabled(true);
        return;
    }
    m_autoLogin->setEnabled(false);
    m_autoLogin->setChecked(false);
}

void ConfigPageGeneral::onChangeConnectiontype(int index)
{
    const QVariant data = m_connection->itemData(index);
    if (!data.isValid())
        return;
    const int type = data.toInt();
    if (m_startup.webLoginFlag) {
        m_saveId->setChecked(m_general->saveId);
        m_autoLogin->setChecked(m_general->autologin);
        m_saveId->setEnabled(false);
        m_autoLogin->setEnabled(false);
    } else if (type == 0) {
        m_saveId->setEnabled(true);
        m_saveId->setChecked(m_general->saveId);
        m_autoLogin->setChecked(m_general->autologin);
        m_autoLogin->setEnabled(m_general->saveId);
    } else if (type == 1) {
        m_saveId->setChecked(false);
        m_autoLogin->setChecked(false);
        m_saveId->setEnabled(false);
        m_autoLogin->setEnabled(false);
    }
}

bool ConfigPageGeneral::saveChange()
{
    m_general->startup = m_autoStart->checkState() == Qt::Checked;
    m_general->connectionType = m_connection->currentData().toInt();
    const bool privatePc = m_general->connectionType == 0;
    m_general->saveId = privatePc && m_saveId->checkState() == Qt::Checked;
    m_general->autologin = privatePc && m_autoLogin->checkState() == Qt::Checked;

    RemoteLog::Instance().sendLog(QStringLiteral("set.common"),
                                  QJsonObject{{QStringLiteral("com_startup"), m_general->startup},
                                              {QStringLiteral("com_saveId"), m_general->saveId},
                                              {QStringLiteral("com_autoLogin"), m_general->autologin},
                                              {QStringLiteral("com_connectionType"), m_general->connectionType}});

    const QString code = m_language->currentData().toString();
    if (code != m_general->lang)
        askRestart();
    m_general->lang = code;

    updateAutoStartup(m_general->startup);
    return true;
}

void ConfigPageGeneral::askRestart()
{
    QZupopupBox box(QObject::tr("Restart"),
                    tr("You need to restart QUARN to apply these changes. Do you want to exit now?"), this, true);
    box.addButton(1, QObject::tr("Ok"));
    box.addButton(0, QObject::tr("Cancel"));
    box.setDefaultButton(QObject::tr("Ok"));
    if (box.exec() == 1)
        setRequireRestart();
}

void ConfigPageGeneral::revertChange()
{
    m_autoStart->setChecked(m_general->startup);
    m_saveId->setChecked(m_general->saveId);
    m_autoLogin->setChecked(m_general->autologin);
    selectConnectionType(m_general->connectionType);
    selectLanguage(m_general->lang);
    updateAutoStartup(m_general->startup);
    applyWebLoginLock();
}

void ConfigPageGeneral::applyWebLoginLock()
{
    const QList<QWidget*> controls = {m_connection, m_saveId, m_autoLogin};
    if (m_startup.webLoginFlag) {
        const QString why = tr("You can't change Auto Login configs.<br>You logged in with Web-Login information.");
        for (QWidget* control : controls) {
            control->setToolTip(why);
            control->setEnabled(false);
        }
        return;
    }
    for (QWidget* control : controls)
        control->setToolTip(QString());
    const bool privatePc = m_general->connectionType == 0;
    m_connection->setEnabled(true);
    m_saveId->setEnabled(privatePc);
    m_autoLogin->setEnabled(privatePc && m_general->saveId);
}

void ConfigPageGeneral::onClickedListPath()
{
    configDownFolderDialog dialog(true, this);
    dialog.selectFolder(QString());
    if (dialog.exec() == 1)
        setDirty();
    RemoteLog::Instance().sendLog(QStringLiteral("set.location"), QJsonObject());
}

void ConfigPageGeneral::updateAutoStartup(bool startup) const
{
    if (startup)
        registerAutoStartup(autoStartProgram());
    else
        unregisterAutoStartup();
}

void ConfigPageGeneral::registerAutoStartup(const QString& path)
{
    quarn::os::AutoStart::registerEntry(autoStartName(), path);
}

void ConfigPageGeneral::unregisterAutoStartup()
{
    quarn::os::AutoStart::unregisterEntry(autoStartName());
}

void ConfigPageGeneral::resizeEvent(QResizeEvent* event)
{
    for (ConfigGroupWidget* group : {m_languageGroup, m_startupGroup, m_connectionGroup, m_downloadGroup})
        group->setFixedWidth(qMax(0, width() - kGroupX));
    ConfigDirtyChk::resizeEvent(event);
}
