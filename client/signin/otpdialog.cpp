#include "otpdialog.h"

#include "client/webapi/serviceenvironment.h"

#include "client/widgets/advancepushbutton.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

constexpr int kWidth = 390;
constexpr int kHeight = 510;
constexpr int kMaxDigits = 8;

QString res(const char* name)
{
    return QStringLiteral(":/Login/resource/main/Login/") + QLatin1String(name);
}

QString resLower(const char* name)
{
    return QStringLiteral(":/Login/resource/main/login/") + QLatin1String(name);
}

QString fontFamily()
{
    return OTPDialog::tr("Arial");
}

QString imageButtonStyle(const char* normal, const char* hover, const char* pressed)
{
    return QStringLiteral("QPushButton{border-image: url(%1); font-family:\"%4\";} QPushButton:hover{border-image:url(%2);} "
                          "QPushButton:pressed{border-image:url(%3);}")
        .arg(res(normal), res(hover), res(pressed), fontFamily());
}

QString pictureStyle(const char* name)
{
    return QStringLiteral("background:transparent; border:none; background-image:url(%1);").arg(resLower(name));
}

QString smallTextStyle()
{
    return QStringLiteral("background:transparent; color:#878b97; border:none; font:9pt \"%1\"").arg(fontFamily());
}

} // namespace

OTPDialog::OTPDialog(const QString& szOTPSession, QWidget* parent)
    : PanelDialog(QSize(kWidth, kHeight), fontFamily(), parent)
    , m_session(szOTPSession)
{
    createControls();
    placeControls();
}

OTPDialog::~OTPDialog() = default;

void OTPDialog::createControls()
{
    const QString family = fontFamily();
    m_authenticate = new AdvancePushButton(tr("Authenticate"), panel());
    m_authenticate->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(%1); color:%2; font: bold 13pt; font-family:\"%3\"; padding-top:-5px;} "
                       "QPushButton:hover{border-image:url(%4);} QPushButton:pressed{border-image:url(%5); color:#fcd7d0;}")
            .arg(res("btn_login_nor.png"), QStringLiteral("#ffffff"), family, res("btn_login_hover.png"),
                 res("btn_login_pressed.png")));
    m_authenticate->setFlat(true);
    connect(m_authenticate, &QPushButton::clicked, this, &OTPDialog::onBtnClickedOTP);

    m_minimise = new AdvancePushButton(panel());
    m_minimise->setStyleSheet(imageButtonStyle("btn_minimum_nor.png", "btn_minimum_hover.png", "btn_minimum_Pressed.png"));
    connect(m_minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
    m_close = new AdvancePushButton(panel());
    m_close->setStyleSheet(imageButtonStyle("btn_close_nor.png", "btn_close_hover.png", "btn_close_pressed.png"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    for (AdvancePushButton* button : {m_authenticate, m_minimise, m_close})
        button->setCursor(Qt::PointingHandCursor);
    m_minimise->setFocusPolicy(Qt::NoFocus);
    m_close->setFocusPolicy(Qt::NoFocus);

    m_logo = new QLabel(panel());
    m_logo->setStyleSheet(pictureStyle("quarn_logo_otp.png"));
    m_picture = new QLabel(panel());
    m_picture->setStyleSheet(pictureStyle("img_otp.png"));

    m_explanation = new QLabel(panel());
    m_explanation->setTextFormat(Qt::RichText);
    m_explanation->setText(tr("<font color=#c6cad5>Account is protected by <font color=#f0562d>QUARN Authenticator</font></font>"));
    m_explanation->setStyleSheet(
        QStringLiteral("background:transparent; color:#878b97; border:none; font:16pt \"%1\"").arg(family));
    m_explanation->setWordWrap(true);
    m_explanation->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_otp = new QLineEdit(panel());
    m_otp->setPlaceholderText(tr("Type OTP"));
    m_otp->setStyleSheet(
        QStringLiteral("QLineEdit{background-image:url(%1); font: 13pt \"%5\"; border:none; background-color:%3; color:%4; "
                       "selection-background-color:darkgray; padding:5px 20px 5px 20px;} "
                       "QLineEdit:hover, QLineEdit:focus{background-image:url(%2); color:#ffffff;}")
            .arg(resLower("otp_inputbox_nor.png"), resLower("otp_inputbox_hover.png"), QStringLiteral("transparent"),
                 QStringLiteral("#616574"), family));
    m_otp->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_otp->setMaxLength(kMaxDigits);
    m_otp->setValidator(new QIntValidator(0, 99999999, m_otp));

    m_hint = new QLabel(tr("Insert OTP number please."), panel());
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setStyleSheet(smallTextStyle());
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_divider = new QLabel(panel());
    m_divider->setStyleSheet(
        QStringLiteral("background:transparent; border:none; background-image:url(%1); background-repeat:repeat-x;")
            .arg(resLower("otp_div.png")));

    m_cancel = new QLabel(panel());
    m_cancel->setTextFormat(Qt::RichText);
    m_cancel->setText(tr("If you were not able to use QUARN authenticator, <a href=\"%1\"><font color=#f0562d>cancel "
                         "authenticator</font></a>.")
                          .arg(serviceEnvironment().memberAuthenticatorUrl.toHtmlEscaped()));
    m_cancel->setStyleSheet(smallTextStyle());
    m_cancel->setWordWrap(true);
    m_cancel->setAlignment(Qt::AlignCenter);
    m_cancel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_cancel->setOpenExternalLinks(true);
}

void OTPDialog::placeControls()
{
    // The pictures keep their own sizes; the shield is centred in its place.
    const QSize logo = QPixmap(resLower("quarn_logo_otp.png")).size();
    const QSize picture = QPixmap(resLower("img_otp.png")).size();
    m_logo->setGeometry(12, 10, logo.width(), logo.height());
    m_minimise->setGeometry(313, 1, 27, 33);
    m_close->setGeometry(342, 1, 27, 33);
    m_picture->setGeometry((376 - picture.width()) / 2, 77 + (85 - picture.height()) / 2, picture.width(),
                           picture.height());
    m_explanation->setGeometry(48, 166, 280, 80);
    m_otp->setGeometry(48, 251, 280, 45);
    m_hint->setGeometry(48, 304, 280, 50);
    m_authenticate->setGeometry(48, 354, 280, 41);
    m_divider->setGeometry(1, 431, 374, 2);
    m_cancel->setGeometry(6, 433, 364, 60);
}

void OTPDialog::clearInput()
{
    m_otp->clear();
}

void OTPDialog::setInputEnabled(bool enable)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_minimise, m_close, m_otp, m_authenticate, m_cancel})
        control->setEnabled(enable);
    showBusy(!enable);
}

void OTPDialog::onBtnClickedOTP()
{
    setInputEnabled(false);
    emit otpEntered(m_session, m_otp->text());
}
