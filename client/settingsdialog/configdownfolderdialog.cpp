#include "configdownfolderdialog.h"

#include "client/settings/configstore.h"
#include "client/settings/configstoresource.h"
#include "headerview.h"

#include "client/records/gamedata.h"
#include "client/core/startupvalues.h"
#include "client/gameinstall/install/diskfreespace.h"
#include "client/gameinstall/install/execcommandline.h"
#include "client/gameinstall/session/gamerecordsource.h"
#include "client/gameinstall/install/installpathrules.h"
#include "client/widgets/dropshadow.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qtransparentscrollbar.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/os/diskspace.h"
#include "platform/os/framelessdrag.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTreeWidget>

namespace {

constexpr int kMargin = 5;

QString listStyle()
{
    return QStringLiteral(
        "QTreeWidget{background:#ffffff; border:1px solid #d9d9d9; color:#666666; outline:none;}"
        "QTreeWidget::item:hover{background:#f9f9f9;}"
        "QTreeWidget::item:selected{background:#f9f9f9; color:#333333;}"
        "QHeaderView::section{background:qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f8f8fa, stop:1 #f1f2f4);"
        " border:1px solid #d9d9d9; padding:4px;}");
}

} // namespace

configDownFolderDialog::configDownFolderDialog(bool manageMode, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    // Frameless: the whole dialog is its caption.
    installEventFilter(new FramelessDrag([this] { return windowHandle(); }, [](const QPoint&) { return true; }, this));
    buildWidgets(manageMode);
    resize(540, 310);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (!manageMode)
        connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &configDownFolderDialog::onTreeItemDdoubleClicked);
}

configDownFolderDialog::~configDownFolderDialog() = default;

void configDownFolderDialog::buildWidgets(bool manageMode)
{
    const QString font = QObject::tr("Arial");
    setStyleSheet(QStringLiteral("QDialog{background:#f2f2f2; color:#333333; border:1px solid #2b2f3a; font-size:12px;"
                                 " font-family:\"%1\";}")
                      .arg(font));
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setStyleSheet(QStringLiteral("#content{background:#f2f2f2; border:1px solid #2b2f3a;}"));
    addDropShadow(m_content, 15, QColor(0, 0, 0, 0x4b));

    m_title = new QLabel(tr("My Game Down Folder"), m_content);
    m_title->setStyleSheet(QStringLiteral("font:bold 12px; color:#333333; border:none;"));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_title->setWordWrap(true);
    m_description = new QLabel(tr("You can install Tirn7 contents in selected directory."), m_content);
    m_description->setStyleSheet(QStringLiteral("font:12px; color:#666666; border:none;"));
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setWordWrap(true);

    m_close = new AdvancePushButton(m_content);
    m_close->setFlat(true);
    m_close->setStyleSheet(QStringLiteral(
        "QPushButton{border:none; border-image:url(:/MainWindow/resource/main/btn_popup_close_nor.png);}"
        "QPushButton:hover{border-image:url(:/MainWindow/resource/main/btn_popup_close_hover.png);}"
        "QPushButton:pressed{border-image:url(:/MainWindow/resource/main/btn_popup_close_press.png);}"));
    const QPixmap closeImage(QStringLiteral(":/MainWindow/resource/main/btn_popup_close_nor.png"));
    m_close->setFixedSize(closeImage.isNull() ? QSize(22, 22) : closeImage.size());
    connect(m_close, &QPushButton::clicked, this, &configDownFolderDialog::onClickedExit);

    m_tree = new QTreeWidget(m_content);
    m_tree->setHeader(new HeaderView(m_tree));
    m_tree->setColumnCount(4);
    m_tree->setHeaderLabels({tr("directory"), tr("installed"), tr("used space"), tr("free space")});
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setItemsExpandable(false);
    m_tree->setRootIsDecorated(false);
    m_tree->setTextElideMode(Qt::ElideMiddle);
    m_tree->setDragEnabled(false);
    m_tree->setSortingEnabled(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setFocusPolicy(Qt::NoFocus);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tree->setVerticalScrollBar(new QTransparentScrollBar(Qt::Vertical, m_tree));
    m_tree->setStyleSheet(listStyle());

    const QString plain = QStringLiteral("QPushButton{background:#ffffff; border:1px solid #cecece; color:#666666;"
                                         " border-radius:3px; font:12px;}");
    m_add = new AdvancePushButton(tr("Add"), m_content);
    m_add->setStyleSheet(QStringLiteral("QPushButton{background:#73757c; border:1px solid #696c77; color:#ffffff;"
                                        " border-radius:3px; font:12px;}"));
    m_delete = new AdvancePushButton(tr("Delete"), m_content);
    m_delete->setStyleSheet(plain);
    m_delete->setVisible(manageMode);
    m_exit = new AdvancePushButton(tr("Exit"), m_content);
    m_exit->setStyleSheet(plain);
    for (AdvancePushButton* button : {m_close, m_add, m_delete, m_exit})
        button->setCursor(Qt::PointingHandCursor);
    connect(m_add, &QPushButton::clicked, this, &configDownFolderDialog::addFolder);
    connect(m_delete, &QPushButton::clicked, this, &configDownFolderDialog::delFolder);
    connect(m_exit, &QPushButton::clicked, this, &configDownFolderDialog::exit);
}

void configDownFolderDialog::layoutWidgets()
{
    m_content->setGeometry(contentsRect());
    const int w = m_content->width();
    const int h = m_content->height();
    const int textWidth = w - 40;
    m_title->setGeometry(20, 12, textWidth, m_title->heightForWidth(textWidth));
    m_description->setGeometry(20, m_title->geometry().bottom() + 1 + 19, textWidth,
                               m_description->heightForWidth(textWidth));
    m_close->move(w - 29, 7);
    m_tree->setGeometry(20, h - 65 - 170, 490, 170);
    const auto widthOf = [](QPushButton* button) { return button->fontMetrics().horizontalAdvance(button->text()) + 40; };
    const int top = h - 18 - 32;
    m_add->setGeometry(20, top, widthOf(m_add), 32);
    m_delete->setGeometry(m_add->geometry().right() + 1 + 8, top, widthOf(m_delete), 32);
    m_exit->setGeometry(w - 20 - widthOf(m_exit), top, widthOf(m_exit), 32);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(m_content->rect()), 4, 4);
    m_content->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}

void configDownFolderDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutWidgets();
}

QString configDownFolderDialog::gamesFolderName() { return QStringLiteral("Games") + nameSuffix; }

QString configDownFolderDialog::gigabytes(quint64 bytes)
{
    const float value = static_cast<float>(static_cast<double>(bytes) / 1073741824.0);
    return QString::number(static_cast<double>(value), 'f', 2) + QStringLiteral(" GB");
}

quint64 configDownFolderDialog::getFolderSize(const QString& path) { return DiskSpace::folderSize(path); }

int configDownFolderDialog::countInstalledGames(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return 0;
    int count = 0;
    const auto games = GameRecordSource::gameMap();
    for (const HvType_Game::GameData* game : games) {
        if (!game || !game->catalogue())
            continue;
        // The folder name comes from the catalogue: it names a folder of this library or none.
        const QString installDir = game->catalogue()->gameInstallDirName;
        if (installDir.isEmpty() || !InstallPathRules::isSafeSegment(installDir))
            continue;
        const QString gamePath = folder + QLatin1Char('/') + installDir;
        QString executable;
        QString arguments;
        splitExecCommandLine(QDir(gamePath + QLatin1Char('/') + game->installInfo().execName).absolutePath(),
                             executable, arguments);
        const QFileInfo gameFolder(gamePath);
        const QFileInfo file(executable);
        if (gameFolder.isDir() && file.isFile() && InstallPathRules::isInside(executable, gamePath))
            ++count;
    }
    return count;
}

void configDownFolderDialog::selectFolder(QString path)
{
    conf::ConfigStore* store = ConfigStoreSource::store();
    const QStringList folders = store ? store->general()->listPath : QStringList();
    for (QString folder : folders)
        insertFolder(folder);
    if (path.isEmpty() && !folders.isEmpty())
        path = folders.first();
    if (path.isEmpty())
        return;
    // Rows are listed without a trailing separator, so the settings' own spelling must match them.
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QList<QTreeWidgetItem*> found = m_tree->findItems(path, Qt::MatchExactly | Qt::MatchCaseSensitive, 0);
    if (!found.isEmpty()) {
        m_tree->clearSelection();
        found.first()->setSelected(true);
        m_tree->setCurrentItem(found.first());
    }
}

void configDownFolderDialog::selectedFolder(QString& out) const
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (!selected.isEmpty())
        out = selected.first()->text(0);
}

void configDownFolderDialog::insertFolder(QString& dirPath)
{
    if (dirPath.endsWith(QLatin1Char('/')))
        dirPath.chop(1);
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        if (m_tree->topLevelItem(i)->text(0).compare(dirPath, Qt::CaseInsensitive) == 0)
            return;
    }
    const QString gamesFolder = dirPath + QLatin1Char('/') + gamesFolderName();
    const int installed = countInstalledGames(gamesFolder + QLatin1Char('/'));
    const quint64 free = getDiskFreeSpace(gamesFolder);
    const quint64 used = getFolderSize(gamesFolder);
    auto* item = new QTreeWidgetItem(m_tree, {dirPath, QString::number(installed), gigabytes(used), gigabytes(free)});
    item->setSizeHint(0, QSize(490, 19));
    // A long path keeps its start and its end in view; the whole of it is in the tooltip.
    item->setToolTip(0, dirPath);
}

void configDownFolderDialog::addFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QObject::tr("Choose Directory"), QDir::currentPath(), // the data folder since start-up
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty())
        return;
    setEnabled(false);
    QString folder = chosen;
    insertFolder(folder);
    setEnabled(true);
}

void configDownFolderDialog::showRefusal(const QString& title, const QString& text)
{
    QZupopupBox box(title, text, this, true);
    box.addButton(1, QObject::tr("Ok"));
    box.setDefaultButton(QObject::tr("Ok"));
    box.exec();
}

void configDownFolderDialog::delFolder()
{
    setEnabled(false);
    if (m_tree->topLevelItemCount() < 2) {
        setEnabled(true);
        showRefusal(QObject::tr("Unable to delete"), tr("You should have 1 more directory."));
        return;
    }
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.size() == 1) {
        if (selected.first()->text(1).toInt() != 0) {
            setEnabled(true);
            showRefusal(QObject::tr("Failed Delete"), tr("You can only delete an empty save folder."));
            return;
        }
        delete m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(selected.first()));
    }
    setEnabled(true);
}

void configDownFolderDialog::exit()
{
    conf::ConfigStore* store = ConfigStoreSource::store();
    if (store) {
        QStringList folders;
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            folders << m_tree->topLevelItem(i)->text(0);
        store->general()->listPath = folders;
        if (!store->save(false)) {
            QZupopupBox box(QObject::tr("Save Error"), tr("The game folders could not be saved."), this, true);
            box.addButton(1, QObject::tr("Ok"));
            box.setDefaultButton(QObject::tr("Ok"));
            box.exec();
        }
    }
    accept();
}

void configDownFolderDialog::onTreeItemDdoubleClicked(QTreeWidgetItem* item, int)
{
    if (!item)
        return;
    m_tree->clearSelection();
    item->setSelected(true);
    exit();
}

void configDownFolderDialog::onClickedExit() { reject(); }

