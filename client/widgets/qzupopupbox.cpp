#include "qzupopupbox.h"

#include "advancepushbutton.h"
#include "platform/audio/soundeffect.h"
#include "screenchoice.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QUrl>

namespace {

const char kCloseNormal[] = ":/MainWindow/resource/main/btn_popup_close_nor.png";
const char kCloseHover[] = ":/MainWindow/resource/main/btn_popup_close_hover.png";
const char kClosePress[] = ":/MainWindow/resource/main/btn_popup_close_press.png";
const char kSoundNormal[] = ":/MIRT/resource/sound/popup_normal.wav";
const char kSoundWarn[] = ":/MIRT/resource/sound/popup_warn.wav";
const char kAccentProperty[] = "quarnAccent";
const char kIdProperty[] = "quarnButtonId";

constexpr int kBoxWidth = 352;
constexpr int kCompactHeight = 187;
constexpr int kMaxHeight = 226;
constexpr int kMeasureWidth = 280;
constexpr int kMeasureHeight = 115;
constexpr int kButtonGap = 8;
constexpr int kButtonHeight = 32;

struct Script
{
    int installed = 0;
    QList<int> answers;
    QList<QZupopupBox::TestScript::Shown> shown;
};

Script& script()
{
    static Script s;
    return s;
}

QString fontFamily()
{
    return QZupopupBox::tr("Arial");
}

QString plainButtonStyle()
{
    return QStringLiteral(
               "QPushButton{ background:#ffffff; border:1px solid #cecece; border-radius:4px; font:bold 10pt \"%1\"; "
               "color:#666666;} QPushButton:hover{border:1px solid #b9b9b9; color:#333333;} QPushButton:pressed{ "
               "background:rgba( 255, 255, 255, 60% ); border:1px solid #d5d5d5; color:#adadad;}")
        .arg(fontFamily());
}

QString accentButtonStyle()
{
    return QStringLiteral(
               "QPushButton{ background:#f0562d; border:1px solid #eb5229; border-radius:4px; font:bold 10pt \"%1\"; "
               "color:#ffffff;} QPushButton:hover{background:#f76430; border:1px solid #eb5229;} "
               "QPushButton:pressed{ background:rgba( 247, 100, 48, 60% ); border:1px solid #f39780; color:#fddcd3;}")
        .arg(fontFamily());
}

} // namespace

QZupopupBox::TestScript::TestScript()
{
    ++script().installed;
}

QZupopupBox::TestScript::~TestScript()
{
    if (--script().installed == 0)
        clear();
}

bool QZupopupBox::TestScript::installed()
{
    return script().installed > 0;
}

void QZupopupBox::TestScript::push(int answerId)
{
    script().answers.append(answerId);
}

QList<QZupopupBox::TestScript::Shown> QZupopupBox::TestScript::shown()
{
    return script().shown;
}

void QZupopupBox::TestScript::clear()
{
    script().answers.clear();
    script().shown.clear();
}

QZupopupBox::QZupopupBox(const QString& title, const QString& message, QWidget* parent, bool warning)
    : ShadowWidget(parent, QMargins(6, 6, 6, 6), 14, QColor(0, 0, 0, 190), 0)
    , m_title(new QLabel(title, this))
    , m_message(new QLabel(message, this))
    , m_close(new AdvancePushButton(this))
    , m_warning(warning)
{
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
    if (parent && parent->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        flags |= Qt::WindowStaysOnTopHint;
        flags &= ~Qt::WindowStaysOnBottomHint;
    }
    setWindowFlags(flags);

    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->setStyleSheet(
        QStringLiteral("background:transparent; font:bold 11pt \"%1\"; color:#333333; border:none;").arg(fontFamily()));

    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(
        QStringLiteral("background:transparent; font:10pt \"%1\"; color:#666666; border:none;").arg(fontFamily()));

    m_close->setFlat(true);
    m_close->setFixedSize(QPixmap(QString::fromLatin1(kCloseNormal)).size());
    m_close->setStyleSheet(QStringLiteral("QPushButton{background:transparent; border-image:url(%1);} "
                                          "QPushButton:hover{border-image:url(%2);} "
                                          "QPushButton:pressed{border-image:url(%3);}")
                               .arg(QString::fromLatin1(kCloseNormal), QString::fromLatin1(kCloseHover),
                                    QString::fromLatin1(kClosePress)));
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QPushButton::clicked, this, &QZupopupBox::onClickedExit);

    m_screenIndex = isOnAvailableScreen(parent);
    adjustPopupSize();

    playSoundEffect(QString::fromLatin1(warning ? kSoundWarn : kSoundNormal), 0.5);
}

QZupopupBox::~QZupopupBox()
{
    for (QPushButton* button : m_buttons)
        button->deleteLater();
    m_buttons.clear();
}

void QZupopupBox::setMessageFormat(Qt::TextFormat format)
{
    m_message->setTextFormat(format);
    adjustPopupSize();
}

bool QZupopupBox::hasBothTexts() const
{
    return !m_title->text().isEmpty() && !m_message->text().isEmpty();
}

int QZupopupBox::measuredHeight(const QLabel* label, int width, int height)
{
    // The style sheet sets the font; measure with it, not with the default font.
    const_cast<QLabel*>(label)->ensurePolished();
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextWordWrap;
    return label->fontMetrics().boundingRect(QRect(0, 0, width, height), flags, label->text()).height();
}

void QZupopupBox::adjustPopupSize()
{
    if (!hasBothTexts())
        return;
    const int sum = measuredHeight(m_title, kMeasureWidth, kMeasureHeight)
                    + measuredHeight(m_message, kMeasureWidth, kMeasureHeight);
    const QSize size(kBoxWidth, sum <= 31 ? kCompactHeight : qMin(sum + 142, kMaxHeight));
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QRect screen = m_screenIndex >= 0 && m_screenIndex < screens.size()
                             ? screens.at(m_screenIndex)->availableGeometry()
                             : QRect();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen));
}

void QZupopupBox::resizeEvent(QResizeEvent* event)
{
    const int w = width();
    const int h = height();
    if (hasBothTexts()) {
        const int t = measuredHeight(m_title, w - 60, h - 60) - 1;
        const int m = measuredHeight(m_message, w - 60, h - 60) - 1;
        m_title->setGeometry(QRect(QPoint(30, 32), QPoint(w - 31, 32 + t)));
        const int top = m_title->geometry().bottom() + 12;
        m_message->setGeometry(QRect(QPoint(30, top), QPoint(w - 31, top + m)));
    }
    m_close->move(309, 15);
    ShadowWidget::resizeEvent(event);
}

void QZupopupBox::addButton(int id, const QString& text, const QString& url)
{
    auto* button = new AdvancePushButton(text, this);
    button->setFlat(true);
    button->setStyleSheet(plainButtonStyle());
    if (!url.isEmpty())
        QDesktopServices::openUrl(QUrl(url));
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty(kIdProperty, id);
    connect(button, &QPushButton::clicked, this, [this, id] { onClickedbutton(id); }, Qt::DirectConnection);
    m_buttons.push_back(button);
    layoutButtons();
}

void QZupopupBox::layoutButtons()
{
    if (m_buttons.empty())
        return;
    std::vector<int> widths;
    int sum = 0;
    for (QPushButton* button : m_buttons) {
        button->ensurePolished();
        const int w = qMax(button->fontMetrics().horizontalAdvance(button->text()) + 40, 80);
        widths.push_back(w);
        sum += w;
    }
    const int n = static_cast<int>(m_buttons.size());
    int left = (width() - sum - kButtonGap * (n - 1)) / 2;
    const int top = height() - 68;
    for (int i = 0; i < n; ++i) {
        m_buttons[i]->setGeometry(left, top, widths[i], kButtonHeight);
        left += widths[i] + kButtonGap;
    }
}

void QZupopupBox::setDefaultButton(const QString& text)
{
    for (QPushButton* button : m_buttons) {
        if (button->text() == text) {
            button->setStyleSheet(accentButtonStyle());
            button->setProperty(kAccentProperty, true);
        }
    }
}

void QZupopupBox::onClickedExit()
{
    reject();
}

void QZupopupBox::onClickedbutton(int nType)
{
    if (nType == 0)
        reject();
    else if (nType == 1)
        accept();
    else
        done(nType);
}

int QZupopupBox::exec()
{
    if (TestScript::installed())
        return scriptedExec();
    return ShadowWidget::exec();
}

int QZupopupBox::scriptedExec()
{
    TestScript::Shown shown{m_title->text(), m_message->text(), m_warning, {}, size()};
    for (const QPushButton* button : m_buttons) {
        shown.buttons.append({button->property(kIdProperty).toInt(), button->text(),
                              button->property(kAccentProperty).toBool()});
    }
    script().shown.append(shown);
    const int answer = script().answers.isEmpty() ? 0 : script().answers.takeFirst();
    if (answer == TestScript::kShowForReal)
        return ShadowWidget::exec();
    onClickedbutton(answer);
    return result();
}

void QZupopupBox::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        m_dragging = true;
        event->accept();
        return;
    }
    ShadowWidget::mousePressEvent(event);
}

void QZupopupBox::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        if (m_dragging) {
            if (isMaximized()) {
                setWindowState(windowState() & ~Qt::WindowMaximized);
                m_dragOffset = event->globalPos() - frameGeometry().topLeft();
            } else {
                move(event->globalPos() - m_dragOffset);
            }
        }
    } else {
        m_dragging = false;
    }
    ShadowWidget::mouseMoveEvent(event);
}

void QZupopupBox::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void QZupopupBox::changeEvent(QEvent* event)
{
    ShadowWidget::changeEvent(event);
}
