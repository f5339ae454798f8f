#include "qzupopupbox.h"

#include "contentwidget.h"
#include "dialogstyle.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int kWidth = 352;
constexpr int kDefaultHeight = 187;
constexpr int kMaxHeight = 226;
constexpr int kMeasureWidth = 280;
constexpr int kMeasureHeight = 115;
constexpr int kTextLeft = 30;
constexpr int kTitleTop = 32;
constexpr int kTextGap = 12;
constexpr int kButtonHeight = 32;
constexpr int kButtonMinWidth = 80;
constexpr int kButtonPadding = 40;
constexpr int kButtonGap = 8;
constexpr int kButtonsAboveBottom = 36;
const QPoint kClosePosition(309, 15);

const QString kPictures = QStringLiteral(":/MainWindow/resource/main/");

const QString kButtonStyle = QStringLiteral(
    "QPushButton{ background:#ffffff; border:1px solid #cecece; border-radius:4px; font:bold 13px \"%1\"; color:#666666;}"
    " QPushButton:hover{border:1px solid #b9b9b9;}"
    " QPushButton:pressed{ background:rgba( 255, 255, 255, 70% ); border:1px solid #cecece; color:#9d9d9d;}");
const QString kDefaultButtonStyle = QStringLiteral(
    "QPushButton{ background:#f0562d; border:1px solid #eb5229; border-radius:4px; font:bold 13px \"%1\"; color:#ffffff;}"
    " QPushButton:hover{background:#f76430; border:1px solid #eb5229;}"
    " QPushButton:pressed{ background:rgba( 247, 100, 48, 70% ); border:1px solid #f2866a; color:#fbe3d9;}");

int wrappedHeight(const QLabel* label, int width, int height)
{
    const QFontMetrics metrics(label->font());
    return metrics.boundingRect(QRect(0, 0, width, height), Qt::TextWordWrap | Qt::AlignCenter, label->text()).height();
}

} // namespace

QZupopupBox::QZupopupBox(const QString& title, const QString& message, QWidget* parent)
    : ShadowWidget(parent, QMargins(6, 6, 6, 6), 14, QColor(0, 0, 0, 160), 0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
    if (parent && (parent->windowFlags() & Qt::WindowStaysOnTopHint))
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setWindowTitle(title);

    const QString family = DialogStyle::fontFamily();
    m_title = new QLabel(title, content());
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("font:bold 14px \"%1\"; color:#333333; border:none;").arg(family));
    m_message = new QLabel(message, content());
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("font:13px \"%1\"; color:#666666; border:none;").arg(family));

    m_close = new QPushButton(content());
    DialogStyle::makeImageButton(m_close, kPictures + QStringLiteral("btn_popup_close_nor.png"),
                                 kPictures + QStringLiteral("btn_popup_close_hover.png"),
                                 kPictures + QStringLiteral("btn_popup_close_press.png"));
    connect(m_close, &QPushButton::clicked, this, &QZupopupBox::onClickedExit);

    resize(kWidth, kDefaultHeight);
    fitToTexts();
}

void QZupopupBox::fitToTexts()
{
    if (m_title->text().isEmpty() || m_message->text().isEmpty())
        return;
    // The labels take their styled fonts only once polished.
    m_title->ensurePolished();
    m_message->ensurePolished();
    const int texts = wrappedHeight(m_title, kMeasureWidth, kMeasureHeight)
                      + wrappedHeight(m_message, kMeasureWidth, kMeasureHeight);
    // Texts that fit keep the default height; longer ones grow the box up to its limit.
    setFixedSize(kWidth, std::clamp(texts + 142, kDefaultHeight, kMaxHeight));
}

void QZupopupBox::addButton(int id, const QString& text, const QString& address)
{
    auto* button = new QPushButton(text, content());
    button->setFlat(true);
    button->setStyleSheet(kButtonStyle.arg(DialogStyle::fontFamily()));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this, id] { onClickedbutton(id); });
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address));
    m_buttons.append(button);
    button->show();
    layOutButtons();
}

void QZupopupBox::setDefaultButton(const QString& text)
{
    for (QPushButton* button : m_buttons) {
        if (button->text() == text)
            button->setStyleSheet(kDefaultButtonStyle.arg(DialogStyle::fontFamily()));
    }
    layOutButtons();
}

void QZupopupBox::layOutButtons()
{
    QList<int> widths;
    int row = 0;
    for (QPushButton* button : m_buttons) {
        button->ensurePolished();
        const int width = std::max(QFontMetrics(button->font()).horizontalAdvance(button->text()) + kButtonPadding,
                                   kButtonMinWidth);
        widths.append(width);
        row += width;
    }
    row += kButtonGap * std::max(0, int(m_buttons.size()) - 1);
    const QRect area = content()->rect();
    int x = (area.width() - row) / 2;
    const int y = area.height() - kButtonsAboveBottom - kButtonHeight;
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons.at(i)->setGeometry(x, y, widths.at(i), kButtonHeight);
        x += widths.at(i) + kButtonGap;
    }
}

void QZupopupBox::layoutContent(const QRect& rect)
{
    if (!m_title->text().isEmpty() && !m_message->text().isEmpty()) {
        const int width = rect.width() - 2 * kTextLeft;
        const int titleHeight = m_title->heightForWidth(width) > 0 ? m_title->heightForWidth(width)
                                                                   : m_title->sizeHint().height();
        m_title->setGeometry(kTextLeft, kTitleTop, width, titleHeight);
        m_message->setGeometry(kTextLeft, kTitleTop + titleHeight + kTextGap, width, m_message->heightForWidth(width));
    }
    m_close->move(kClosePosition);
    layOutButtons();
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

void QZupopupBox::mousePressEvent(QMouseEvent* event)
{
    if (!m_drag.press(this, event))
        ShadowWidget::mousePressEvent(event);
}

void QZupopupBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_drag.move(this, event))
        ShadowWidget::mouseMoveEvent(event);
}

void QZupopupBox::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    ShadowWidget::mouseReleaseEvent(event);
}
