#include "logindialog.h"

#include "client/webapi/remotelog.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/snsauthsession.h"
#include "snswebdialog.h"
#include "client/webapi/webapicert.h"

#include "client/settings/configstore.h"
#include "client/settings/configstoresource.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/preparedpictures.h"
#include "client/widgets/statepicture.h"
#include "client/widgets/qnofocusproxystyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QJsonObject>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <memory>

namespace {

constexpr int kWidth = 390;
constexpr int kHeight = 510;
constexpr int kRowWidth = 376;
constexpr int kLinkGap = 23;
constexpr int kSeparatorGap = 11;
constexpr int kLinkY = 311;
constexpr int kShowNoticeDelayMs = 50;
constexpr int kToolTipMs = 3000;

const char* const kRes = ":/Login/resource/main/Login/";
const char* const kResLower = ":/Login/resource/main/login/";

QString res(const char* name)
{
    return QString::fromLatin1(kRes) + QLatin1String(name);
}

QString resLower(const char* name)
{
    return QString::fromLatin1(kResLower) + QLatin1String(name);
}

QString fontFamily()
{
    return LoginDialog::tr("Arial");
}

// The panel's style gives every control a border of one pixel; a picture stretched over a
// button keeps that much of its edges as they are.
constexpr int kPictureEdge = 1;

StatePicture::Pictures buttonPictures(const char* normal, const char* hover, const char* pressed)
{
    return {res(normal), res(hover), res(pressed)};
}

// A button that is all picture: the picture drawn over the background the panel gives it.
void pictureButton(QPushButton* button, const StatePicture::Pictures& pictures, const QString& style)
{
    button->setStyleSheet(style);
    StatePicture::attach(button, pictures, StatePicture::Fit::Stretch, StatePicture::Layer::Over, kPictureEdge);
}

QString checkBoxStyle()
{
    return QStringLiteral(
               "QCheckBox{background:transparent; border:none; font:9pt \"%1\"; color:#c6cad5;} "
               "QCheckBox:disabled{color:#626675;} "
               "QCheckBox::indicator{width:18px; height:18px; image:url(%2);} "
               "QCheckBox::indicator:unchecked{image:url(%3);} "
               "QCheckBox::indicator:unchecked:hover{image:url(%4);} "
               "QCheckBox::indicator:unchecked:pressed{image:url(%5);} "
               "QCheckBox::indicator:unchecked:disabled{image:url(%6);} "
               "QCheckBox::indicator:checked{image:url(%7);} "
               "QCheckBox::indicator:checked:hover{image:url(%8);} "
               "QCheckBox::indicator:checked:pressed{image:url(%9);}")
        .arg(fontFamily(), res("checkbox_nor.png"), res("checkbox_uncheck_nor.png"), res("checkbox_uncheck_hover.png"),
             res("checkbox_uncheck_pressed.png"), res("checkbox_disable.png"), res("checkbox_checked_nor.png"),
             res("checkbox_checked_pressed.png"), res("checkbox_checked_hover.png"));
}

QSize pictureSize(const char* name)
{
    return PreparedPictures::size(res(name));
}

conf::ConfigGeneral* general()
{
    conf::ConfigStore* store = ConfigStoreSource::store();
    return store ? store->general() : nullptr;
}

bool isPrivatePc()
{
    const conf::ConfigGeneral* g = general();
    return !g || g->connectionType == 0;
}

QString languageSuffix()
{
    const conf::ConfigGeneral* g = general();
    const QString lang = g ? g->lang : QString();
    return QStringLiteral("?lang=") + QString::fromLatin1(QUrl::toPercentEncoding(lang));
}

void sendLog(const char* action, const QJsonObject& info = QJsonObject())
{
    RemoteLog::Instance().sendLog(QString::fromLatin1(action), info);
}

} // namespace

LoginDialog::LoginDialog(const QString& id, const QString& password, QWidget* parent)
    : PanelDialog(QSize(kWidth, kHeight), fontFamily(), parent)
{
    createControls();
    styleControls();
    placeControls();
    applySettings();

    m_id->setText(id);
    m_password->setText(password);
    m_passwordDirty = password.isEmpty();
    if (!id.isEmpty())
        m_password->setFocus();

    connectControls();
    setTabOrder(m_id, m_password);
    setTabOrder(m_password, m_saveId);
    setTabOrder(m_saveId, m_keepSignedIn);
    setTabOrder(m_keepSignedIn, m_signIn);
    setTabOrder(m_signIn, m_findId);
    setTabOrder(m_findId, m_findPw);
    setTabOrder(m_findPw, m_signUp);
    setTabOrder(m_signUp, m_facebook);
    setTabOrder(m_facebook, m_google);
}

LoginDialog::~LoginDialog() = default;

QStringList LoginDialog::firstPictures()
{
    return {res("btn_minimum_nor.png"), res("btn_close_nor.png"),   res("quarn_logo.png"),
            res("inputbox_nor.png"),    res("inputbox_hover.png"),  res("btn_login_nor.png"),
            res("btn_facebook_nor.png"), res("btn_google_nor.png"), resLower("bnr_pb.png"),
            resLower("btn_pb_gohome.png")};
}

QPushButton* LoginDialog::signInButton() const
{
    return m_signIn;
}

void LoginDialog::createControls()
{
    m_id = new QLineEdit(panel());
    m_id->setPlaceholderText(tr("Email"));
    m_password = new QLineEdit(panel());
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(tr("Password"));
    m_keepSignedIn = new QCheckBox(tr("Keep me signed in"), panel());
    m_signIn = new AdvancePushButton(tr("Sign In"), panel());
    m_signUp = new AdvancePushButton(tr("Sign Up"), panel());
    m_findPw = new AdvancePushButton(tr("Find PW"), panel());
    m_findId = new AdvancePushButton(tr("Find ID"), panel());
    m_facebook = new AdvancePushButton(panel());
    m_google = new AdvancePushButton(panel());
    m_saveId = new QCheckBox(tr("Save ID"), panel());
    m_minimise = new AdvancePushButton(panel());
    m_close = new AdvancePushButton(panel());
    m_logo = new QLabel(panel());
    m_banner = new QLabel(panel());
    m_bannerText = new QLabel(m_banner);
    m_bannerButton = new QPushButton(m_banner);

    // The home address is the platform's own; it is the only markup the label carries.
    m_bannerText->setTextFormat(Qt::RichText);
    m_bannerText->setText(tr("Pebble Racer User can sign in<br><a href=\"%1\"><font color=#878b97>Duskhammer Home</font></a> only.")
                              .arg(serviceEnvironment().duskhammerHomeUrl.toHtmlEscaped()));
    m_bannerText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_bannerText->setWordWrap(true);
    m_bannerText->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_bannerText->setOpenExternalLinks(true);
}

void LoginDialog::styleControls()
{
    const QString family = fontFamily();
    // The pictures are drawn by the controls themselves (StatePicture): the style sheets keep
    // the rest of the look, and no picture is decoded when they are applied.
    m_logo->setStyleSheet(QStringLiteral("background-color:transparent; border:none;"));
    StatePicture::attach(m_logo, {res("quarn_logo.png"), {}, {}}, StatePicture::Fit::Tile, StatePicture::Layer::Over);
    const QString fieldStyle =
        QStringLiteral("QLineEdit{font: 10pt \"%3\"; border:none; background-color:transparent; color:%1; "
                       "selection-background-color:darkgray; padding:12px 3px 11px 17px; } "
                       "QLineEdit:hover, QLineEdit:focus{color:%2;}")
            .arg(QStringLiteral("#616574"), QStringLiteral("#ffffff"), family);
    for (QLineEdit* field : {m_id, m_password}) {
        field->setStyleSheet(fieldStyle);
        StatePicture::attach(field, {res("inputbox_nor.png"), res("inputbox_hover.png"), {}}, StatePicture::Fit::Tile,
                             StatePicture::Layer::Under, 0, true);
    }
    // Its text goes over the picture: the border keeps its width, and the panel shows through
    // the picture's corners as its own background did.
    m_signIn->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid transparent; background:transparent; color:%1; font: bold 13pt; "
                       "font-family:\"%2\"; padding-top:-5px;} QPushButton:pressed{color:#fcd7d0;} ")
            .arg(QStringLiteral("#ffffff"), family));
    StatePicture::attach(m_signIn, buttonPictures("btn_login_nor.png", "btn_login_hover.png", "btn_login_pressed.png"),
                         StatePicture::Fit::Stretch, StatePicture::Layer::Under, kPictureEdge);
    const QString linkStyle = QStringLiteral("QPushButton{background:%1; color:%2; font-family:\"%5\"; border:none; "
                                             "font-size:9pt;} QPushButton:hover{color:%3;} QPushButton:pressed{color:%4;} ")
                                  .arg(QStringLiteral("transparent"), QStringLiteral("#878b97"), QStringLiteral("#ffffff"),
                                       QStringLiteral("#afb0b3"), family);
    for (AdvancePushButton* link : {m_findId, m_findPw, m_signUp})
        link->setStyleSheet(linkStyle);
    const QString windowButton = QStringLiteral("QPushButton{border:none; font-family:\"%1\";}").arg(family);
    pictureButton(m_minimise, buttonPictures("btn_minimum_nor.png", "btn_minimum_hover.png", "btn_minimum_Pressed.png"),
                  windowButton);
    pictureButton(m_close, buttonPictures("btn_close_nor.png", "btn_close_hover.png", "btn_close_pressed.png"), windowButton);
    const QString socialButton = QStringLiteral("QPushButton{border:none;}");
    pictureButton(m_facebook, buttonPictures("btn_facebook_nor.png", "btn_facebook_hover.png", "btn_facebook_pressed.png"),
                  socialButton);
    pictureButton(m_google, buttonPictures("btn_google_nor.png", "btn_google_hover.png", "btn_google_pressed.png"),
                  socialButton);
    m_banner->setStyleSheet(QStringLiteral("QLabel{border:none; font:9pt \"%1\";}").arg(family));
    StatePicture::attach(m_banner, {resLower("bnr_pb.png"), {}, {}}, StatePicture::Fit::Tile, StatePicture::Layer::Over);
    m_bannerText->setStyleSheet(QStringLiteral("QLabel{background:transparent; font-size:9pt; color:#74798a; border:none;}"));
    pictureButton(m_bannerButton, {resLower("btn_pb_gohome.png"), {}, {}},
                  QStringLiteral("QPushButton{background:transparent; border:none;}"));
    m_saveId->setStyleSheet(checkBoxStyle());
    m_keepSignedIn->setStyleSheet(checkBoxStyle());

    const QList<QPushButton*> flat{m_signIn, m_findId, m_findPw, m_signUp, m_facebook, m_google, m_bannerButton};
    for (QPushButton* button : flat)
        button->setFlat(true);
    m_minimise->setFocusPolicy(Qt::NoFocus);
    m_close->setFocusPolicy(Qt::NoFocus);
    const QList<QWidget*> pointing{m_minimise, m_close, m_signIn, m_saveId, m_keepSignedIn, m_findId,
                                   m_findPw,   m_signUp, m_facebook, m_google, m_bannerButton};
    for (QWidget* widget : pointing)
        widget->setCursor(Qt::PointingHandCursor);
    const QList<QPushButton*> focusFree{m_signIn, m_findId, m_findPw, m_signUp, m_facebook,
                                        m_google, m_minimise, m_close, m_bannerButton};
    for (QPushButton* button : focusFree) {
        // Each button owns its style object.
        auto* style = new QNoFocusProxyStyle();
        style->setParent(button);
        button->setStyle(style);
    }
}

void LoginDialog::placeControls()
{
    const QSize minimise = pictureSize("btn_minimum_nor.png");
    const QSize close = pictureSize("btn_close_nor.png");
    const QSize logo = pictureSize("quarn_logo.png");
    m_minimise->setGeometry(313, 1, minimise.width(), minimise.height());
    m_close->setGeometry(342, 1, close.width(), close.height());
    m_logo->setGeometry((372 - logo.width()) / 2, 53, logo.width(), logo.height());
    m_id->setGeometry(48, 129, 280, 40);
    m_password->setGeometry(48, 178, 280, 40);
    m_saveId->setGeometry(48, 229, qMin(m_saveId->fontMetrics().horizontalAdvance(m_saveId->text()) + 39, 120), 18);
    m_keepSignedIn->setGeometry(
        172, 229, qMin(m_keepSignedIn->fontMetrics().horizontalAdvance(m_keepSignedIn->text()) + 39, 150), 18);
    m_signIn->setGeometry(48, 262, 280, 41);
    placeLinkRow();
    m_facebook->setGeometry(47, 356, 138, 34);
    m_google->setGeometry(191, 356, 138, 34);
    m_banner->setGeometry(1, 430, 374, 64);
    m_bannerText->setGeometry(47, 5, 250, 54);
    m_bannerButton->setGeometry(300, 19, 27, 27);
}

int LoginDialog::linkRowStart(int findIdWidth, int findPwWidth, int signUpWidth)
{
    // Three links and two gaps of 23 in a row of 376: (376 - 46 - widths) / 2.
    return qMax(10, (kRowWidth - 2 * kLinkGap - findIdWidth - findPwWidth - signUpWidth) / 2);
}

void LoginDialog::placeLinkRow()
{
    const auto width = [](const QPushButton* b) { return b->fontMetrics().horizontalAdvance(b->text()) + 2; };
    const int wId = width(m_findId);
    const int wPw = width(m_findPw);
    const int wSu = width(m_signUp);
    const int height = m_findId->fontMetrics().lineSpacing() + 2;
    const int idX = linkRowStart(wId, wPw, wSu);
    m_firstSeparatorX = idX + wId + kSeparatorGap;
    const int pwX = idX + wId + kLinkGap;
    m_secondSeparatorX = pwX + wPw + kSeparatorGap;
    const int suX = pwX + wPw + kLinkGap;
    m_findId->setGeometry(idX, kLinkY, wId, height);
    m_findPw->setGeometry(pwX, kLinkY, wPw, height);
    m_signUp->setGeometry(suX, kLinkY, wSu, height);
}

void LoginDialog::applySettings()
{
    const conf::ConfigGeneral* g = general();
    if (!isPrivatePc() || !g) {
        m_saveId->setChecked(false);
        m_keepSignedIn->setChecked(false);
        m_saveId->setEnabled(isPrivatePc());
        m_keepSignedIn->setEnabled(false);
        return;
    }
    m_saveId->setChecked(g->saveId);
    m_keepSignedIn->setChecked(g->autologin);
    m_saveId->setEnabled(true);
    m_keepSignedIn->setEnabled(g->saveId);
}

void LoginDialog::connectControls()
{
    connect(m_minimise, &QPushButton::clicked, this, &LoginDialog::buttonClickedMini);
    connect(m_close, &QPushButton::clicked, this, &LoginDialog::buttonClickedExit);
    connect(m_signIn, &QPushButton::clicked, this, &LoginDialog::buttonClickedLogin);
    connect(m_findId, &QPushButton::clicked, this, &LoginDialog::onForgotID);
    connect(m_findPw, &QPushButton::clicked, this, &LoginDialog::onForgotPW);
    connect(m_signUp, &QPushButton::clicked, this, &LoginDialog::onRegister);
    connect(m_google, &QPushButton::clicked, this, &LoginDialog::onGoogleplus);
    connect(m_facebook, &QPushButton::clicked, this, &LoginDialog::onFacebook);
    connect(m_saveId, &QCheckBox::stateChanged, this, &LoginDialog::onSaveIDStateChanged);
    connect(m_password, &QLineEdit::textEdited, this, &LoginDialog::onPWTextEdited);
    connect(m_password, &QLineEdit::textEdited, this, &LoginDialog::setDirty);
    connect(m_bannerButton, &QPushButton::clicked, this, &LoginDialog::onClickedPBBanner);
    connect(this, &LoginDialog::setEnable, this, &LoginDialog::onEnable);
    panel()->installEventFilter(this);
}

void LoginDialog::buttonClickedLogin()
{
    emit setEnable(false);
    QString password = m_password->text();
    if (m_passwordDirty)
        password = WebapiCert::encryptPassword(password);
    if (conf::ConfigGeneral* g = general()) {
        g->saveId = m_saveId->isChecked();
        g->autologin = m_keepSignedIn->isChecked();
    }
    emit signInRequested(m_id->text(), password);
}

void LoginDialog::onEnable(bool enable)
{
    const QList<QWidget*> controls{m_minimise, m_close,  m_signIn, m_findId, m_findPw,     m_signUp,      m_facebook,
                                   m_google,   m_id,     m_password, m_banner, m_bannerText, m_bannerButton};
    for (QWidget* control : controls)
        control->setEnabled(enable);
    if (enable && isPrivatePc()) {
        m_saveId->setEnabled(true);
        m_keepSignedIn->setEnabled(m_saveId->isChecked());
    } else {
        m_saveId->setEnabled(false);
        m_keepSignedIn->setEnabled(false);
    }
    showBusy(!enable);
}

void LoginDialog::onSaveIDStateChanged(int state)
{
    const bool checked = state == Qt::Checked;
    m_keepSignedIn->setEnabled(checked);
    if (!checked)
        m_keepSignedIn->setChecked(false);
}

void LoginDialog::setDirty()
{
    m_passwordDirty = true;
}

bool LoginDialog::capsLockLikely(QChar typed, bool shiftHeld)
{
    if (!typed.isLetter() || typed.isUpper() == typed.isLower())
        return false;
    return typed.isUpper() != shiftHeld;
}

void LoginDialog::onPWTextEdited(const QString& text)
{
    // The platform gives no CAPS LOCK state here; the last typed letter and Shift tell it.
    const bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    const bool capsOn = !text.isEmpty() && capsLockLikely(text.at(text.size() - 1), shift);
    const QString notice = capsOn ? tr("CAPS-LOCK is turned on.") : QString();
    if (notice != m_capsLockNotice)
        m_capsLockNotice = notice;
    if (!m_capsLockNotice.isEmpty()) {
        const QPoint at = m_password->mapToGlobal(m_password->rect().bottomLeft()) - QPoint(0, 13);
        QToolTip::showText(at, m_capsLockNotice, this, QRect(), kToolTipMs);
    } else {
        QToolTip::hideText();
    }
}

void LoginDialog::openMemberPage(const QString& address, const QString& actionCode)
{
    QDesktopServices::openUrl(QUrl(address + languageSuffix()));
    RemoteLog::Instance().sendLog(actionCode, QJsonObject());
}

void LoginDialog::onForgotID()
{
    openMemberPage(serviceEnvironment().memberFindIdUrl, QStringLiteral("login.findid"));
}

void LoginDialog::onForgotPW()
{
    openMemberPage(serviceEnvironment().memberFindPwdUrl, QStringLiteral("login.findpw"));
}

void LoginDialog::onRegister()
{
    openMemberPage(serviceEnvironment().memberRegisterUrl, QStringLiteral("login.register"));
}

void LoginDialog::buttonClickedMini()
{
    sendLog("login.minimize");
    setWindowState(Qt::WindowMinimized);
}

void LoginDialog::buttonClickedExit()
{
    sendLog("login.end");
    reject();
}

void LoginDialog::onGoogleplus()
{
    m_googleChosen = true;
    startSnsLogin(QStringLiteral("GP"));
    sendLog("login.try", QJsonObject{{QStringLiteral("path"), QStringLiteral("google")}});
}

void LoginDialog::onFacebook()
{
    m_googleChosen = false;
    startSnsLogin(QStringLiteral("FB"));
    sendLog("login.try", QJsonObject{{QStringLiteral("path"), QStringLiteral("facebook")}});
}

void LoginDialog::startSnsLogin(const QString& provider)
{
    // The road outlives this dialog (a success deletes it), so the callback keeps only the
    // road's own session.
    auto session = std::make_shared<const SnsAuthSession>(provider);
    WebapiCert::Instance().requestSnsCode(
        provider,
        [session, onReply = m_socialReply](const QString& address) {
            SnsWebDialog::run(session, QUrl(address), 460, 510, onReply);
        },
        session->authorizationItems(), session->tokenItems());
}

void LoginDialog::setSocialReplyHandler(std::function<void(const QString&)> handler)
{
    m_socialReply = std::move(handler);
}

void LoginDialog::onClickedPBBanner()
{
    QDesktopServices::openUrl(QUrl(serviceEnvironment().duskhammerHomeUrl));
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != panel() || event->type() != QEvent::Paint)
        return PanelDialog::eventFilter(watched, event);
    // The panel paints its style first; the separators go on top.
    watched->event(event);
    QPainter painter(panel());
    painter.setPen(QColor(65, 70, 82));
    painter.drawLine(m_firstSeparatorX, 315, m_firstSeparatorX, 325);
    painter.drawLine(m_secondSeparatorX, 315, m_secondSeparatorX, 325);
    return true;
}

void LoginDialog::showEvent(QShowEvent* event)
{
    PanelDialog::showEvent(event);
    QTimer::singleShot(kShowNoticeDelayMs, this, &LoginDialog::noticesDue);
}
