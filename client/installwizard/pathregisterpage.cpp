#include "pathregisterpage.h"

#include "platform/os/cregistry.h"
#include "client/gameinstall/install/diskfreespace.h"
#include "client/gameinstall/session/gamerecordsource.h"
#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/install/installpathrules.h"

#include "client/records/gamedata.h"
#include "client/core/startupvalues.h"
#include "client/settings/configstore.h"
#include "client/settings/configstoresource.h"
#include "client/settingsdialog/configdownfolderdialog.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qzupopupbox.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

namespace {

QString checkBoxStyle()
{
    const QString base = QStringLiteral(":/Agreement/resource/main/agreement/");
    return QStringLiteral("QCheckBox{font:9pt \"%1\"; color:#878b97;} QCheckBox:disabled{color:#626675;}"
                          "QCheckBox::indicator:checked{image:url(%2agreement_checked_nor.png);}"
                          "QCheckBox::indicator:unchecked{image:url(%2agreement_uncheck_nor.png);}"
                          "QCheckBox::indicator:checked:hover{image:url(%2agreement_checked_hover.png);}"
                          "QCheckBox::indicator:checked:pressed{image:url(%2agreement_checked_pressed.png);}"
                          "QCheckBox::indicator:unchecked:hover{image:url(%2agreement_uncheck_hover.png);}"
                          "QCheckBox::indicator:unchecked:pressed{image:url(%2agreement_uncheck_pressed.png);}")
        .arg(QObject::tr("Arial"), base);
}

} // namespace

PathRegisterPage::PathRegisterPage(const QString& gameCode, qint64 packedSize, qint64 extractSize, QWidget* parent)
    : QWidget(parent)
    , m_gameCode(gameCode)
    , m_packedSize(packedSize)
    , m_extractSize(extractSize)
{
    HvType_Game::GameData* game = GameRecordSource::find(gameCode);
    if (!game)
        return;
    if (game->catalogue())
        m_installFolderName = InstallPathRules::safeFolderName(game->catalogue()->gameInstallDirName);
    if (conf::ConfigStore* store = ConfigStoreSource::store()) {
        if (!store->general()->listPath.isEmpty())
            m_libraryFolder = store->general()->listPath.first();
    }

    m_title = new QLabel(tr("Preparing to install the game"), this);
    m_title->setStyleSheet(QStringLiteral("font: 12pt; color: #ffffff; border:none;"));
    m_title->setGeometry(29, 17, 410, m_title->fontMetrics().height());
    const QString sizeStyle = QStringLiteral("font: 10pt; color: #ffffff; border:none;");
    m_required = new QLabel(QStringLiteral("<span style=\"color: #ffffff\"><b>%1&nbsp;</b></span>"
                                           "<span style=\"color: #878b97\">%2 MB</span>")
                                .arg(tr("Required disk space").toHtmlEscaped(), requiredSizeText()),
                            this);
    m_required->setStyleSheet(sizeStyle);
    // Each size line gets a whole line of its 10-point text (taller with the Korean font) and
    // the page's width, so neither is clipped nor runs into the other.
    m_required->setGeometry(QRect(QPoint(49, 60), QPoint(448, 82)));
    m_free = new QLabel(this);
    m_free->setStyleSheet(sizeStyle);
    m_free->setGeometry(QRect(QPoint(49, 86), QPoint(448, 108)));
    m_pathTitle = new QLabel(tr("Installation Path"), this);
    m_pathTitle->setStyleSheet(QStringLiteral("font:bold 10pt; color: #ffffff; border:none;"));
    m_pathTitle->setGeometry(QRect(QPoint(49, 122), QPoint(248, 136)));
    m_path = new QLabel(this);
    m_path->setTextFormat(Qt::PlainText);
    m_path->setStyleSheet(QStringLiteral(
        "padding-left:10px; background:#262933; font: 9pt; color: #878b97; border:1px solid #414756;"));
    m_path->setGeometry(QRect(QPoint(49, 144), QPoint(380, 175)));
    m_change = new AdvancePushButton(tr("Change"), this);
    m_change->setStyleSheet(QStringLiteral(
        "QPushButton{background:#3d4250; color:#c6cad5; font:9pt; border:1px solid #21252e; border-radius:2px;}"
        "QPushButton:hover{background:#525868; color:#ffffff; border:1px solid #21252e;}"
        "QPushButton:pressed{background:#424652; color:#898e94; border:1px solid #21252e;}"));
    m_change->setCursor(Qt::PointingHandCursor);
    m_change->setGeometry(QRect(QPoint(388, 144), QPoint(447, 175)));
    m_startMenu = new QCheckBox(tr("Create a game shortcut on the Start menu"), this);
    m_shortcut = new QCheckBox(tr("Create a game shortcut on your desktop"), this);
    for (QCheckBox* box : {m_startMenu, m_shortcut}) {
        box->setChecked(true);
        box->setStyleSheet(checkBoxStyle());
    }
    m_startMenu->setGeometry(QRect(QPoint(49, 203), QPoint(448, 230)));
    m_shortcut->setGeometry(QRect(QPoint(49, 234), QPoint(448, 261)));

    setInstallPath(m_libraryFolder);
    connect(m_change, &QPushButton::clicked, this, &PathRegisterPage::showConfigDownFolderDialog);
}

QString PathRegisterPage::mebibytes(qint64 bytes)
{
    const float value = static_cast<float>(static_cast<double>(bytes) / 1048576.0);
    return QString::number(static_cast<double>(value), 'f', 2);
}

QString PathRegisterPage::requiredSizeText() const
{
    return mebibytes(m_packedSize > 0 && m_extractSize > 0 ? m_packedSize : 0);
}

QString PathRegisterPage::freeSpaceText() const { return mebibytes(static_cast<qint64>(getDiskFreeSpace(gamesFolder()))); }

QString PathRegisterPage::gamesFolder() const
{
    return QDir::cleanPath(m_libraryFolder + QStringLiteral("/Games") + nameSuffix);
}

QString PathRegisterPage::pathText() const
{
    QString text = QStringLiteral("%1/%2%3/%4").arg(m_libraryFolder, QStringLiteral("Games"), nameSuffix,
                                                    m_installFolderName);
    while (text.contains(QLatin1String("//")))
        text.replace(QLatin1String("//"), QLatin1String("/"));
    return text;
}

QString PathRegisterPage::registeredPath() const
{
    QString path = pathText();
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

void PathRegisterPage::setInstallPath(const QString& libraryFolder)
{
    m_libraryFolder = libraryFolder;
    if (m_path)
        m_path->setText(QDir::toNativeSeparators(pathText()));
    if (m_free) {
        m_free->setText(QStringLiteral("<span style=\"color: #ffffff\"><b>%1&nbsp;&nbsp;</b></span>"
                                       "<span style=\"color: #878b97\">%2 MB</span>")
                            .arg(tr("Free disk space").toHtmlEscaped(), freeSpaceText()));
    }
}

bool PathRegisterPage::registerInstallPath()
{
    if (m_libraryFolder.isEmpty() || m_installFolderName.isEmpty())
        return false;
    const QString games = gamesFolder();
    const QString installFolder = games + QLatin1Char('/') + m_installFolderName;
    if (!InstallPathRules::isInside(installFolder, m_libraryFolder))
        return false;
    if (!QFileInfo(games).isDir()) {
        const QFileInfo target(games);
        QDir(target.absolutePath()).mkdir(target.fileName());
    }
    const QString key = InstalledGames::registryKey(m_gameCode);
    CRegistry registry;
    if (key.isEmpty())
        return false;
    if (!registry.openKey(HKEY_CURRENT_USER, key) && !registry.createKey(HKEY_CURRENT_USER, key))
        return false;
    QString value = QDir::cleanPath(installFolder);
    value.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const bool written = registry.setValue(QStringLiteral("GamePath"), value);
    registry.closeKey();
    if (written)
        rememberLibraryFolder();
    return written;
}

void PathRegisterPage::rememberLibraryFolder() const
{
    // The first library folder is the one the next wizard offers.
    conf::ConfigStore* store = ConfigStoreSource::store();
    if (!store)
        return;
    QStringList& folders = store->general()->listPath;
    const QString chosen = QDir::cleanPath(m_libraryFolder);
    int at = -1;
    for (int i = 0; i < folders.size() && at < 0; ++i) {
        if (QDir::cleanPath(folders.at(i)) == chosen)
            at = i;
    }
    if (at <= 0)
        return;
    folders.move(at, 0);
    store->save(false);
}

bool PathRegisterPage::checkDiskSpace()
{
    const double free = freeSpaceText().toDouble();
    const double required = requiredSizeText().toDouble();
    if (required <= free)
        return true;
    QZupopupBox box(tr("Low disk space."), tr("Not enough disk space. Please free up some space and try again."),
                    this, true);
    box.addButton(0, QObject::tr("Confirm"));
    box.setDefaultButton(QObject::tr("Confirm"));
    return box.exec() != 0;
}

void PathRegisterPage::showConfigDownFolderDialog()
{
    configDownFolderDialog dialog(false, this);
    dialog.selectFolder(m_libraryFolder);
    if (dialog.exec() == 1) {
        QString chosen;
        dialog.selectedFolder(chosen);
        setInstallPath(chosen);
    }
}

void PathRegisterPage::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(29, 50), QPoint(468, 196)), QColor(QStringLiteral("#222530")));
    painter.fillRect(QRect(QPoint(30, 51), QPoint(467, 195)), QColor(QStringLiteral("#30343f")));
}
