#include "configdialog.h"

#include "client/settings/configcommit.h"
#include "configdirtychk.h"
#include "configpagegeneral.h"
#include "configpagenotification.h"
#include "client/settings/configstore.h"
#include "client/widgets/dropshadow.h"
#include "client/widgets/screenchoice.h"

#include "client/core/startupvalues.h"
#include "client/gameinstall/hub/applicationcommands.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/widgets/advancepushbutton.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>

namespace {

constexpr int kMargin = 15;
constexpr int kTitleHeight = 35;
constexpr int kColumnRight = 108;
constexpr int kButtonBand = 70;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 32;
constexpr int kButtonGap = 8;
constexpr int kPageButtonHeight = 40;

const QString kClosePictures = QStringLiteral(":/Config/resource/main/config/");

QString fontName()
{
    return QObject::tr("Arial");
}

} // namespace

ConfigDialog::ConfigDialog(const StartupValues& startup, conf::ConfigStore* store, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_content(new QWidget(this))
    , m_ok(new AdvancePushButton(QObject::tr("Ok"), m_content))
    , m_cancel(new AdvancePushButton(QObject::tr("Cancel"), m_content))
    , m_title(new QLabel(tr("Config"), m_content))
    , m_close(new AdvancePushButton(m_content))
    , m_pageColumn(new QWidget(m_content))
    , m_pageButtons(new QButtonGroup(this))
    , m_pages(new QStackedWidget(m_content))
    , m_columnLine(new QWidget(m_content))
    , m_titleLine(new QWidget(m_content))
    , m_startup(startup)
    , m_store(store)
    , m_foldersOnOpen(store->general()->listPath)
{
    makeFrame();
    makePages();
    connectFrame();
    placeOnParentScreen();
    for (QWidget* button : {static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_cancel),
                            static_cast<QWidget*>(m_close)})
        button->setCursor(Qt::PointingHandCursor);
}

void ConfigDialog::makeFrame()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    addDropShadow(m_content, 15, QColor(0, 0, 0, 191));

    setStyleSheet(QStringLiteral("background:#ffffff; color:#333333; font:12px \"%1\"; border:1px solid #d9d9d9;")
                      .arg(fontName()));
    m_content->setStyleSheet(QStringLiteral("QWidget{background:#ffffff; color:#ffffff; border:1px solid #2b2f3a;} "
                                            "QToolTip{background:#ffffff; color:#666666;}"));

    for (AdvancePushButton* button : {m_ok, m_cancel}) {
        button->setFlat(true);
        button->setFixedSize(kButtonWidth, kButtonHeight);
    }
    m_ok->setToolTip(tr("Save Changes and Exit"));
    m_cancel->setToolTip(tr("Discard Changes and Exit"));
    m_ok->setStyleSheet(QStringLiteral(
        "QPushButton{background:#f0562d; color:#ffffff; font:bold 13px; border:1px solid #eb5229; border-radius:4px;}"
        "QPushButton:hover{background:#f76430;} QPushButton:pressed{background:#99f76430;}"));
    m_cancel->setStyleSheet(QStringLiteral(
        "QPushButton{background:#ffffff; color:#666666; font:bold 13px; border:1px solid #cecece; border-radius:4px;}"
        "QPushButton:hover{border:1px solid #b9b9b9;} QPushButton:pressed{background:#99ffffff;}"));

    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title->setStyleSheet(QStringLiteral("background:qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #353a47, "
                                          "stop:1 #2b2f3a); color:#ffffff; font:bold 15px; padding-left:18px; "
                                          "border:none;"));

    m_close->setFlat(true);
    m_close->setFixedSize(QPixmap(kClosePictures + QStringLiteral("btn_close_nor.png")).size());
    m_close->setStyleSheet(QStringLiteral("QPushButton{background:transparent; border:none; image:url(%1btn_close_nor.png);}"
                                          "QPushButton:hover{image:url(%1btn_close_hover.png);}"
                                          "QPushButton:pressed{image:url(%1btn_close_pressed.png);}")
                               .arg(kClosePictures));

    m_pageColumn->setStyleSheet(QStringLiteral("background:#f7f7f7; border:none; padding:0px;"));
    m_pages->setStyleSheet(QStringLiteral("QWidget{border:none; border-bottom:1px solid #e7e7e7;}"));
    m_columnLine->setStyleSheet(QStringLiteral("background:#e7e7e7; border:none;"));
    m_titleLine->setStyleSheet(QStringLiteral("background:#464b59; border:none;"));
    m_pageButtons->setExclusive(true);
}

void ConfigDialog::makePages()
{
    addPage(new ConfigPageGeneral(m_startup, m_store->general(), m_pages), tr("General"), tr("General Configurations"));
    addPage(new ConfigPageNotification(m_store->noti(), m_pages), tr("Notification"),
            tr("Nofitication Configurations"));
}

void ConfigDialog::addPage(ConfigDirtyChk* page, const QString& label, const QString& tooltip, int index)
{
    if (index == -1)
        index = m_pageButtons->buttons().size();
    m_pages->addWidget(page->scrollView());

    auto* button = new QPushButton(label, m_pageColumn);
    button->setFlat(true);
    button->setCheckable(true);
    button->setGeometry(0, kPageButtonHeight * index, kColumnRight, kPageButtonHeight);
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton{font:13px; color:#666666; background:#3cf7f7f7; border:none; padding-left:20px; text-align:left;}"
        "QPushButton:checked{color:#ffffff; background:#f0562d; font:bold 13px; border-top:1px solid #e7e7e7;"
        " border-bottom:1px solid #e7e7e7;}"
        "QPushButton:hover:!checked{background:#f7f7f7; color:#333333; font:bold 13px;}"));
    m_pageButtons->addButton(button, index);
}

void ConfigDialog::connectFrame()
{
    connect(m_pageButtons, &QButtonGroup::idPressed, this, &ConfigDialog::setPageIndex);
    connect(m_ok, &QPushButton::clicked, this, &ConfigDialog::clickedBtnOk);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, &ConfigDialog::onRejected);
}

void ConfigDialog::placeOnParentScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int index = isOnAvailableScreen(parentWidget());
    const QRect area = index < screens.size() ? screens.at(index)->availableGeometry() : QRect();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(kWidth, kHeight), area));
}

int ConfigDialog::pageCount() const
{
    return m_pages->count();
}

ConfigDirtyChk* ConfigDialog::page(int index) const
{
    auto* view = qobject_cast<QScrollArea*>(m_pages->widget(index));
    return view ? qobject_cast<ConfigDirtyChk*>(view->widget()) : nullptr;
}

QPushButton* ConfigDialog::pageButton(int index) const
{
    return qobject_cast<QPushButton*>(m_pageButtons->button(index));
}

int ConfigDialog::currentPageIndex() const
{
    return m_pages->currentIndex();
}

void ConfigDialog::loadConfig(QString szFilePath)
{
    m_store->load(szFilePath);
}

void ConfigDialog::saveConfig(QString szFilePath)
{
    m_store->save(true, szFilePath);
}

void ConfigDialog::setPageIndex(int nIndex)
{
    // "showconfig" asks for a page this dialog may not have; the first page is the safe answer.
    if (nIndex < 0 || nIndex >= pageCount())
        nIndex = 0;
    if (QAbstractButton* button = m_pageButtons->button(nIndex))
        button->setChecked(true);
    m_pages->setCurrentIndex(nIndex);
}

void ConfigDialog::updatePage()
{
    for (int i = 0; i < pageCount(); ++i)
        page(i)->updateData();
}

void ConfigDialog::clickedBtnOk()
{
    bool restart = false;
    for (int i = 0; i < pageCount(); ++i) {
        ConfigDirtyChk* current = page(i);
        if (current->isDirty())
            current->saveChange();
        if (current->isRequireRestart())
            restart = true;
    }
    // Sign-in data handed over by a game are not the user's to keep.
    if (!m_startup.webLoginFlag)
        ConfigCommit::alignSavedSignIn(*m_store);
    m_store->save(true, m_store->dataFolder());
    CommandFacade::Instance().responseConfigUpdate();

    if (restart)
        requestRestart();
    else
        QTimer::singleShot(0, this, &QDialog::accept);
}

void ConfigDialog::requestRestart()
{
    // The application object (registered with the command hub) restarts the client once this
    // slot has returned.
    QObject* application = CommandFacade::Instance().applicationTarget();
    if (!application)
        application = QCoreApplication::instance();
    const QString lang = m_store->general()->lang;
    QMetaObject::invokeMethod(application, [application, lang] {
        if (auto* commands = qobject_cast<ApplicationCommands*>(application))
            commands->changeLanguage(lang);
    }, Qt::QueuedConnection);
}

void ConfigDialog::onRejected()
{
    for (int i = 0; i < pageCount(); ++i)
        page(i)->revertChange();
    if (m_store->general()->listPath != m_foldersOnOpen) {
        m_store->general()->listPath = m_foldersOnOpen;
        m_store->save(false);
    }
}

void ConfigDialog::resizeEvent(QResizeEvent* event)
{
    m_content->setGeometry(contentsRect());
    layoutContent();
    QDialog::resizeEvent(event);
}

void ConfigDialog::layoutContent()
{
    const int w = m_content->width();
    const int h = m_content->height();
    m_title->setGeometry(0, 0, w, kTitleHeight);
    m_titleRect = m_title->geometry();
    m_titleLine->setGeometry(3, 1, qMax(0, w - 6), 1);
    m_close->move(475, 0);
    m_close->raise();
    m_pageColumn->setGeometry(QRect(QPoint(1, kTitleHeight), QPoint(kColumnRight, h - 3)));
    m_columnLine->setGeometry(kColumnRight, kTitleHeight, 1, qMax(0, h - 3 - kTitleHeight));
    const QRect stack(QPoint(kColumnRight + 1, kTitleHeight), QPoint(w - 2, h - kButtonBand - 1));
    m_pages->setGeometry(stack);

    const int buttonsWidth = 2 * kButtonWidth + kButtonGap;
    const int x = stack.center().x() - buttonsWidth / 2 + 1;
    const int y = h - kButtonBand + (kButtonBand - kButtonHeight) / 2;
    m_ok->move(x, y);
    m_cancel->move(x + kButtonWidth + kButtonGap, y);

    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, w, h), 4, 4);
    m_content->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}

void ConfigDialog::mousePressEvent(QMouseEvent* event)
{
    const QPoint inContent = event->pos() - m_content->pos();
    if (event->button() == Qt::LeftButton && m_titleRect.contains(inContent)) {
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        m_dragging = true;
    }
    QDialog::mousePressEvent(event);
}

void ConfigDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        m_dragging = false;
    } else if (m_dragging) {
        if (isMaximized()) {
            showNormal();
            m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        }
        move(event->globalPos() - m_dragOffset);
    }
    QDialog::mouseMoveEvent(event);
}

void ConfigDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}
