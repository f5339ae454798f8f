#include "installdialog.h"

#include "client/gameinstall/hub/commandfacade.h"

#include "client/gameinstall/session/sessioncontext.h"
#include "conclusionpage.h"
#include "eulapage.h"
#include "client/gameinstall/session/gamerecordsource.h"
#include "client/gameinstall/install/installedgames.h"
#include "isrescuepage.h"
#include "mandatoryinstallpage.h"
#include "pathregisterpage.h"
#include "client/gameinstall/install/removefolder.h"
#include "client/gameinstall/install/rescuecopythread.h"
#include "client/gameinstall/install/rescuethread.h"
#include "rescueupdatepage.h"
#include "client/gameinstall/install/toviinfomanager.h"

#include "client/records/gamedata.h"
#include "client/webapi/remotelog.h"
#include "client/widgets/dropshadow.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/localcontrol/heartbeatserver.h"
#include "platform/os/framelessdrag.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QScreen>

namespace {

const QString kAccentStyle = QStringLiteral(
    "QPushButton{background:#f0562d; color:#ffffff; font:bold 11pt; border:1px solid #21252e; border-radius:2px;} "
    "QPushButton:hover{background:#f76430; border:1px solid #21252e;} QPushButton:pressed{background:#ac4522; "
    "color:#b3b1b4; border:1px solid #21252e;}");
const QString kPlainStyle = QStringLiteral(
    "QPushButton{background:#525868; color:#ffffff; font:bold 11pt; border:1px solid #21252e; border-radius:2px;} "
    "QPushButton:hover{background:#626777; border:1px solid #21252e;} QPushButton:pressed{background:#444853; "
    "color:#b3b1b4; border:1px solid #21252e;}");

void send(const char* code) { RemoteLog::Instance().sendLog(QLatin1String(code)); }

} // namespace

InstallDialog::InstallDialog(const QString& gameCode, QWidget* parent, const QString& toolFolder)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
    , m_gameCode(gameCode)
    , m_toolFolder(toolFolder)
{
    setContentsMargins(7, 7, 7, 7);
    // Frameless: the title row is the caption.
    installEventFilter(new FramelessDrag([this] { return windowHandle(); },
                                         [this](const QPoint& globalPos) {
                                             return m_title && m_title->rect().contains(m_title->mapFromGlobal(globalPos));
                                         },
                                         this));
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setStyleSheet(QStringLiteral("#content{background:#2c303b; font-family: \"%1\"; border:1px solid #000000;}")
                                 .arg(QObject::tr("Arial")));
    addDropShadow(m_content);

    HvType_Game::GameData* game = GameRecordSource::find(gameCode);
    if (!game)
        return;
    resize(514, 444);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    const QString name = game->catalogue() ? game->catalogue()->gameName : QString();
    m_title = new QLabel(tr("%1 Game Install").arg(name), m_content);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title->setStyleSheet(QStringLiteral("background-image:url(%1); color:#878b97; border:1px solid #000000; "
                                          "border-bottom:none; font:bold 10pt \"%2\"; text-align:left; padding-left:17px;")
                               .arg(QStringLiteral(":/Install/resource/main/install/agreement_top_bg.png"),
                                    QObject::tr("Arial")));
    m_title->setGeometry(QRect(QPoint(0, 0), QPoint(499, 39)));

    m_closeButton = new AdvancePushButton(m_content);
    m_closeButton->setFlat(true);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent; border:none; border-image:url(%1);} "
        "QPushButton:hover{border-image:url(%2);} QPushButton:pressed{border-image:url(%3);}")
                                     .arg(":/Login/resource/main/Login/btn_close_nor.png",
                                          ":/Login/resource/main/Login/btn_close_hover.png",
                                          ":/Login/resource/main/Login/btn_close_pressed.png"));
    const QPixmap closeImage(QStringLiteral(":/Login/resource/main/Login/btn_close_nor.png"));
    if (!closeImage.isNull())
        m_closeButton->setFixedSize(closeImage.size());
    m_closeButton->move(465, 0);
    connect(m_closeButton, &QPushButton::clicked, this, &InstallDialog::onClickCancelBtn);

    m_meta = InstallMeta::load(gameCode);
    m_existingFound = m_meta.existingFound;
    buildButtons();
    buildPages();
}

InstallDialog::~InstallDialog()
{
    if (m_copyThread)
        disconnect(m_copyThread.get(), nullptr, this, nullptr);
    if (m_rescueThread)
        disconnect(m_rescueThread.get(), nullptr, this, nullptr);
}

void InstallDialog::buildButtons()
{
    m_mainButton = new AdvancePushButton(tr("agree"), m_content);
    m_updateButton = new AdvancePushButton(tr("Existing game update"), m_content);
    m_cancelButton = new AdvancePushButton(tr("cancel"), m_content);
    m_copyCancelButton = new AdvancePushButton(tr("cancel"), m_content);
    m_reinstallButton = new AdvancePushButton(tr("Reinstall"), m_content);
    for (AdvancePushButton* button : {m_mainButton, m_updateButton})
        button->setStyleSheet(kAccentStyle);
    for (AdvancePushButton* button : {m_cancelButton, m_copyCancelButton, m_reinstallButton})
        button->setStyleSheet(kPlainStyle);
    for (AdvancePushButton* button :
         {m_mainButton, m_updateButton, m_cancelButton, m_copyCancelButton, m_reinstallButton, m_closeButton}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
    }
    m_updateButton->hide();
    m_copyCancelButton->hide();
    m_reinstallButton->hide();
    layoutButtons();
    connect(m_cancelButton, &QPushButton::clicked, this, &InstallDialog::onClickCancelBtn);
    connect(m_mainButton, &QPushButton::clicked, this, &InstallDialog::onChangeDisplay);
    connect(m_updateButton, &QPushButton::clicked, this, &InstallDialog::onChangeDisplay);
    connect(m_copyCancelButton, &QPushButton::clicked, this, &InstallDialog::onCancelRescue);
    connect(m_reinstallButton, &QPushButton::clicked, this, &InstallDialog::onClickReinstall);
    connect(&ToviInfoManager::Instance(), &ToviInfoManager::signal_cancelPatch, this, &QDialog::close);
}

void InstallDialog::layoutButtons()
{
    const int h = 429;
    m_mainButton->setGeometry(QRect(QPoint(156, h - 61), QPoint(245, h - 30)));
    m_cancelButton->setGeometry(QRect(QPoint(254, h - 61), QPoint(343, h - 30)));
    m_updateButton->setGeometry(QRect(QPoint(114, 369), QPoint(280, 400)));
    m_copyCancelButton->setGeometry(QRect(QPoint(202, 369), QPoint(297, 400)));
    m_reinstallButton->setGeometry(QRect(QPoint(289, 369), QPoint(384, 400)));
}

void InstallDialog::buildPages()
{
    const QRect pageRect(1, 49, 498, 280);
    m_runtimePage = new MandatoryinstallPage(m_gameCode, m_meta.directX, m_meta.vcRedist, m_meta.dotNet, m_content);
    m_eulaPage = new EulaPage(m_gameCode, m_content);
    m_pathPage = new PathRegisterPage(m_gameCode, m_meta.packedSize, m_meta.extractSize, m_content);
    m_conclusionPage = new ConclusionPage(m_gameCode, m_content);
    m_rescuePage = new IsRescuePage(m_gameCode, m_content);
    m_updatePage = new RescueUpdatePage(m_gameCode, m_content);
    for (QWidget* page : std::initializer_list<QWidget*>{m_runtimePage, m_eulaPage, m_pathPage, m_conclusionPage,
                                                         m_rescuePage, m_updatePage})
        page->setGeometry(pageRect);
    if (m_runtimePage->isAllInstalled()) {
        m_runtimePage->hide();
        m_step = Agreement;
        m_mainButton->setText(tr("agree"));
    } else {
        m_eulaPage->hide();
        m_step = Runtimes;
        m_mainButton->setText(tr("next"));
        m_mainButton->setEnabled(false);
    }
    for (QWidget* page : std::initializer_list<QWidget*>{m_pathPage, m_conclusionPage, m_rescuePage, m_updatePage})
        page->hide();
    connect(m_runtimePage, &MandatoryinstallPage::signalSetupButtonClick, this, &InstallDialog::onMandatoryinstallNext);
}

void InstallDialog::onChangeDisplay()
{
    switch (m_step) {
    case Runtimes: {
        send("installdialog.dependency.ok");
        if (!m_runtimePage->isAllInstalled()) {
            QZupopupBox box(QObject::tr("Need to install requirement"),
                            tr("You may need to install requirement access to the game normally. \nDo you want to "
                               "proceed?"),
                            this, true);
            box.addButton(1, QObject::tr("Ok"));
            box.addButton(0, QObject::tr("Cancel"));
            box.setDefaultButton(QObject::tr("Ok"));
            if (box.exec() != 1)
                return;
        }
        m_mainButton->setText(tr("agree"));
        m_step = Agreement;
        m_runtimePage->hide();
        m_eulaPage->show();
        return;
    }
    case Agreement:
        send("installdialog.eula.ok");
        m_mainButton->setText(tr("install"));
        m_step = Folder;
        m_eulaPage->hide();
        m_pathPage->show();
        return;
    case Folder: confirmFolder(); return;
    case Conclusion:
        emit signalGotoGameHome(m_gameCode);
        CommandFacade::Instance().gotoGameHome(m_gameCode);
        close();
        emit signalCloseGamePageWidget(true);
        send("game_install.fin_contents");
        return;
    case Existing:
        m_step = Copying;
        m_rescuePage->hide();
        m_updatePage->show();
        m_updateButton->hide();
        m_reinstallButton->hide();
        m_copyCancelButton->show();
        startCopy();
        return;
    case Copying: m_mainButton->setText(tr("install")); return;
    default: return;
    }
}

void InstallDialog::confirmFolder()
{
    send("installdialog.pathregister.ok");
    QString versionText;
    if (!m_existingBranch) {
        m_pathPage->registerInstallPath();
        if (HvType_Game::GameData* game = GameRecordSource::find(m_gameCode))
            versionText = game->installInfo().version;
    }
    if (!m_pathPage->checkDiskSpace()) {
        m_pathPage->show();
        m_mainButton->show();
        m_cancelButton->show();
        return;
    }
    if (m_existingFound) {
        m_existingBranch = true;
        m_step = Existing;
        m_pathPage->hide();
        m_rescuePage->show();
        m_mainButton->hide();
        m_cancelButton->hide();
        m_updateButton->show();
        m_reinstallButton->show();
        m_existingFound = false;
        return;
    }
    if (!GameRecordSource::find(m_gameCode))
        return;
    showConclusion();
    m_desktopShortcut = m_pathPage->shortcutCheckBox()->isChecked();
    m_startMenuShortcut = m_pathPage->startMenuCheckBox()->isChecked();
    if (m_rescueReady)
        emit clickedInstallButton(m_gameCode, 0, m_desktopShortcut, m_startMenuShortcut, 1);
    else if (!m_existingBranch || m_reinstall)
        emit clickedInstallButton(m_gameCode, versionText.toInt(), m_desktopShortcut, m_startMenuShortcut, 0);
}

void InstallDialog::showConclusion()
{
    const QString text = QObject::tr("Go to official page");
    const int width = qMax(m_mainButton->fontMetrics().horizontalAdvance(text) + 40, 96);
    QRect main = m_mainButton->geometry();
    main.setLeft(main.left() + (96 - width) / 2);
    main.setRight(main.right() + (width - 96) / 2);
    m_mainButton->setGeometry(main);
    m_mainButton->setText(text);
    m_cancelButton->move(m_cancelButton->x() + (width - 96) / 2, m_cancelButton->y());
    m_cancelButton->setText(tr("close"));
    m_mainButton->show();
    m_cancelButton->show();
    m_step = Conclusion;
    m_pathPage->hide();
    m_rescuePage->hide();
    m_conclusionPage->show();
}

QString InstallDialog::registeredGamePath() const { return InstalledGames::gamePath(m_gameCode); }

void InstallDialog::startCopy()
{
    if (!GameRecordSource::find(m_gameCode))
        return;
    const QString gamePath = registeredGamePath();
    if (gamePath.isEmpty())
        return;
    removeFolder(gamePath + QStringLiteral("/__RES"), true);
    removeFolder(gamePath + QStringLiteral("/__map"), true);
    m_copyThread = std::make_unique<RescueCopyThread>(m_meta.existingFolder, gamePath);
    connect(m_copyThread.get(), &QThread::finished, this, &InstallDialog::onFinishCopyRescueFile, Qt::QueuedConnection);
    m_copyThread->start(QThread::InheritPriority);
}

void InstallDialog::onMandatoryinstallNext() { m_mainButton->setEnabled(true); }

void InstallDialog::onClickReinstall()
{
    m_reinstall = true;
    m_updateButton->hide();
    m_reinstallButton->hide();
    m_step = Folder;
    onChangeDisplay();
}

void InstallDialog::onFinishCopyRescueFile()
{
    if (m_copyCancelled)
        return;
    m_rescueThread = std::make_unique<RescueThread>(m_toolFolder);
    connect(m_rescueThread.get(), &QThread::finished, this, &InstallDialog::OnFinishMakeRescueTovi,
            Qt::QueuedConnection);
    connect(m_rescueThread.get(), &RescueThread::rescueFailed, this, &InstallDialog::onRescueFailed);
    if (!GameRecordSource::find(m_gameCode))
        return;
    const QString gamePath = registeredGamePath();
    if (gamePath.isEmpty())
        return;
    QString windowsPath = gamePath;
    windowsPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
    m_rescueThread->makeRescueMap(m_meta.existingFolder, windowsPath + QLatin1Char('\\'), m_gameCode);
}

void InstallDialog::onRescueFailed(const QString& reason)
{
    QZupopupBox box(tr("Install Error"), reason, this, true);
    box.addButton(1, QObject::tr("Ok"));
    box.setDefaultButton(QObject::tr("Ok"));
    box.exec();
}

void InstallDialog::OnFinishMakeRescueTovi()
{
    m_updatePage->hide();
    m_copyCancelButton->hide();
    m_rescueReady = true;
    m_step = Folder;
    // The install request follows from the folder step once the free space has been checked.
    onChangeDisplay();
}

void InstallDialog::onClickCancelBtn()
{
    if (m_step == Copying)
        onCancelRescue();
    switch (m_step) {
    case Runtimes: send("installdialog.dependency.cancel"); break;
    case Agreement: send("installdialog.eula.cancel"); break;
    case Folder: send("installdialog.pathregister.cancel"); break;
    default: break;
    }
    close();
}

void InstallDialog::onCancelRescue()
{
    m_copyCancelled = true;
    if (m_copyThread) {
        disconnect(m_copyThread.get(), nullptr, this, nullptr);
        m_copyThread->cancel();
        m_copyThread->wait();
        m_copyThread.reset();
    }
    if (HeartbeatServer* heartbeat = SessionContext::heartbeatServer())
        heartbeat->disconnectAllClient();
    if (m_rescueThread) {
        disconnect(m_rescueThread.get(), nullptr, this, nullptr);
        m_rescueThread.reset();
    }
    close();
}

void InstallDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_content->setGeometry(contentsRect());
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(m_content->rect()), 5, 5);
    m_content->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}

