#include "qtitlewidget.h"

#include "client/gameinstall/hub/commandfacade.h"
#include "mainwindow.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/serviceenvironment.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/notifybutton.h"
#include "client/widgets/qcircleimagecachelabel.h"
#include "platform/os/framelessdrag.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QWindow>

#include <utility>

namespace {

QString styleA(const QString& normal, const QString& hover, const QString& pressed)
{
    return QStringLiteral("QPushButton{background:transparent; border:none; border-image:url(%1);} "
                          "QPushButton:hover{border-image:url(%2);} QPushButton:pressed{border-image:url(%3);}")
        .arg(normal, hover, pressed);
}

void sendUsage(const char* code)
{
    RemoteLog::Instance().sendLog(QString::fromLatin1(code), QJsonObject());
}

void callMainWindow(void (MainWindow::*member)())
{
    if (MainWindow* window = MainWindow::registered())
        (window->*member)();
}

void gotoPage(const QString& address)
{
    CommandFacade::Instance().gotoURLSSO(address);
}

} // namespace

QTitleWidget::QTitleWidget(QWidget* parent)
    : QWidget(parent)
    , notiButton(nullptr)
    , m_close(new AdvancePushButton(this))
    , m_minimize(new AdvancePushButton(this))
    , m_menuButton(new AdvancePushButton(this))
    , m_logo(new AdvancePushButton(this))
    , m_nick(new QPushButton(this))
    , m_picture(nullptr)
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("TitleWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#TitleWidget{background:#33000000; color:#ffffff; border:none; border-bottom:1px solid "
                                 "#1effffff;} QToolTip{background:#ffffff; color:#666666;}"));
    const QString gamePage = QStringLiteral(":/GamePage/resource/gamepage/");
    const QString main = QStringLiteral(":/MainWindow/resource/main/");
    m_close->setFlat(true);
    m_close->setToolTip(tr("Close"));
    m_close->setStyleSheet(styleA(gamePage + "btn_close_nor.png", gamePage + "btn_close_hover.png", gamePage + "btn_close_pressed.png"));
    m_minimize->setFlat(true);
    m_minimize->setToolTip(tr("Minimize"));
    m_minimize->setStyleSheet(
        styleA(gamePage + "btn_minimum_nor.png", gamePage + "btn_minimum_hover.png", gamePage + "btn_minimum_Pressed.png"));
    buildMenu();
    m_menuButton->setFlat(true);
    m_menuButton->setToolTip(tr("QUARN Menu"));
    m_menuButton->setStyleSheet(QStringLiteral("QPushButton{background:transparent; border:none; border-image:url(%1);} "
                                               "QPushButton::menu-indicator{width:0px;} QPushButton:hover{border-image:url(%2);} "
                                               "QPushButton:pressed{border-image:url(%3);}")
                                    .arg(gamePage + "btn_more_nor.png", gamePage + "btn_more_hover.png", gamePage + "btn_more_pressed.png"));
    m_menuButton->setMenu(m_menu);
    m_logo->setFlat(true);
    m_logo->setStyleSheet(styleA(main + "quarn_logo_nor.png", main + "quarn_logo_hover.png", main + "quarn_logo_pressed.png"));
    m_nick->setFlat(true);
    m_nick->setToolTip(tr("Go to My Timeline"));
    m_nick->setStyleSheet(QStringLiteral("QPushButton{background:transparent; border:none; color:#ffffff; text-decoration:none; "
                                         "padding:0px 0px 0px 34px;} QPushButton:hover{text-decoration:underline;} "
                                         "QPushButton:pressed{text-decoration:none; color:#99ffffff;}"));
    m_nick->setFont(QFont(QObject::tr("Arial"), 9, QFont::Normal, false));
    m_picture = new QCircleImageCacheLabel(m_nick);
    m_picture->setScaledContents(true);
    m_picture->setStyleSheet(QStringLiteral("QLabel{background:transparent; border:none;}"));
    m_picture->setDefaultImage(main + "default_profile_28x28.png");
    m_picture->showDefaultImage();
    notiButton = new NotifyButton(this);
    notiButton->setToolTip(tr("Confirm Notification"));
    notiButton->setStyleSheet(QStringLiteral("QPushButton{background:transparent; border-image:url(%1); font:10px \"%5\";} "
                                             "QPushButton:hover{border-image:url(%2);} QPushButton:pressed{border-image:url(%3);} "
                                             "QPushButton:checked{border-image:url(%4);}")
                                  .arg(main + "btn_gnb_notice_nor.png", main + "btn_gnb_notice_hover.png",
                                       main + "btn_gnb_notice_press.png", main + "btn_gnb_notice_focus.png", QObject::tr("Arial")));
    notiButton->setEnabled(true);

    connect(m_logo, &QPushButton::clicked, this, [] {
        if (MainWindow* window = MainWindow::registered())
            emit window->signalShowGamePage(QString());
        sendUsage("gnb.logo");
    });
    connect(m_nick, &QPushButton::clicked, this, [] {
        callMainWindow(&MainWindow::onMyTimeline);
        sendUsage("gnb.nick");
    });
    connect(m_picture, &QCircleImageCacheLabel::clicked, this, [] {
        callMainWindow(&MainWindow::onMyTimeline);
        sendUsage("gnb.profile");
    });
    connect(notiButton, &QPushButton::clicked, this, [] { callMainWindow(&MainWindow::signalbuttonClickedNoti); });
    connect(m_minimize, &QPushButton::clicked, this, [this] {
        if (QWidget* top = window())
            top->showMinimized();
        sendUsage("client.minimize");
    });
    connect(m_close, &QPushButton::clicked, this, [] { callMainWindow(&MainWindow::signalSystemClose); });

    m_controls = {m_close, m_minimize, m_menuButton, m_logo, m_nick, m_picture, notiButton};
    for (QWidget* control : m_controls)
        control->setCursor(Qt::PointingHandCursor);
    m_menu->setCursor(Qt::PointingHandCursor);

    installEventFilter(new FramelessDrag([this] { return window() ? window()->windowHandle() : nullptr; },
                                         [this](const QPoint& pos) { return hitTest(pos) == kHitCaption; }, this));
}

void QTitleWidget::buildMenu()
{
    m_menu->setStyleSheet(QStringLiteral("QMenu{background:#ffffff; border:1px solid #000; color:#666666; font:9pt \"%1\"; "
                                         "padding:0px 0px 0px 0px;} QMenu::separator{height:1px; background:#ebebeb;} "
                                         "QMenu::item{padding:1px 15px 1px 15px; border:none; width:98px; height:28px;} "
                                         "QMenu::item:selected{background:#f6f6f6; color:#333333; font-weight:bold;}")
                              .arg(QObject::tr("Arial")));
    struct Entry
    {
        const char* text;
        std::function<void()> action;
    };
    const Entry entries[] = {
        {QT_TRANSLATE_NOOP("QObject", "My Info"),
         [] { callMainWindow(&MainWindow::onMyInfo); sendUsage("gnb.ham.myinfo"); }},
        {QT_TRANSLATE_NOOP("QObject", "My Cash"),
         [] { callMainWindow(&MainWindow::onMyCash); sendUsage("gnb.ham.mycash"); }},
        {QT_TRANSLATE_NOOP("QObject", "Notice"),
         [] { gotoPage(serviceEnvironment().helpCentreUrl); sendUsage("gnb.ham.notice"); }},
        {QT_TRANSLATE_NOOP("QObject", "Customer Center"),
         [] { gotoPage(serviceEnvironment().supportUrl); sendUsage("gnb.ham.cs"); }},
        {QT_TRANSLATE_NOOP("QObject", "Configurations"),
         [] { callMainWindow(&MainWindow::menuSystemSetting); sendUsage("gnb.ham.set"); }},
        {QT_TRANSLATE_NOOP("QObject", "Log Out"),
         [] { callMainWindow(&MainWindow::menuSystemLogout); sendUsage("gnb.ham.logout"); }},
    };
    for (const Entry& entry : entries)
        connect(m_menu->addAction(QObject::tr(entry.text)), &QAction::triggered, this, entry.action);
    m_exitSeparator = m_menu->addSeparator();
    connect(m_menu->addAction(QObject::tr("Exit")), &QAction::triggered, this, [] {
        sendUsage("gnb.ham.close");
        callMainWindow(&MainWindow::menuSystemClose);
    });
}

QList<QAction*> QTitleWidget::addLanguageMenu(const QString& current)
{
    auto* languages = new QMenu(QObject::tr("Language"), m_menu);
    languages->setStyleSheet(m_menu->styleSheet());
    const std::pair<QString, QString> choices[] = {{QStringLiteral("en"), QStringLiteral("English")},
                                                   {QStringLiteral("ko"), QStringLiteral("한국어")}};
    QList<QAction*> actions;
    for (const auto& [code, name] : choices) {
        QAction* action = languages->addAction(name);
        action->setData(code);
        action->setCheckable(true);
        action->setChecked(code == current);
        actions.append(action);
    }
    m_menu->insertMenu(m_exitSeparator, languages);
    return actions;
}

void QTitleWidget::setNotiChecked(bool checked)
{
    notiButton->setCheckable(true);
    notiButton->setChecked(checked);
}

int QTitleWidget::hitTest(const QPoint& globalPos) const
{
    for (const QWidget* control : m_controls) {
        const QRect area(control->mapToGlobal(QPoint(0, 0)), control->size());
        if (control->isVisible() && area.contains(globalPos))
            return kHitClient;
    }
    return kHitCaption;
}

void QTitleWidget::setUserName(QString name)
{
    m_nick->setText(name);
    placeNickButton();
}

void QTitleWidget::setUserImage(QString imageUrl)
{
    if (!imageUrl.isEmpty())
        m_picture->setImageUrl(imageUrl);
}

void QTitleWidget::placeNickButton()
{
    const int width = m_nick->fontMetrics().horizontalAdvance(m_nick->text()) + 34;
    m_nick->setGeometry(1016 - width, 17, width, 28);
    m_picture->setGeometry(0, 0, 28, 28);
    m_nick->update();
}

void QTitleWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setPen(QColor(QStringLiteral("#40f3f3f3")));
    painter.drawLine(1033, 27, 1033, 35);
}

void QTitleWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_logo->setGeometry(32, 18, 99, 30);
    notiButton->setGeometry(1045, 13, 31, 32);
    m_menuButton->setGeometry(1089, 13, 31, 32);
    m_minimize->setGeometry(1135, 0, 27, 33);
    m_close->setGeometry(1162, 0, 27, 33);
    m_nick->move(1016 - m_nick->width(), 17);
}

void QTitleWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}
