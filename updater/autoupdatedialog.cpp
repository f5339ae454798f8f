#include "autoupdatedialog.h"

#include "dialogstyle.h"

#include <QGraphicsDropShadowEffect>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRegion>

namespace {

constexpr int kShadowMargin = 15;
constexpr int kLabelTop = 43;
constexpr int kBarLeft = 30;
constexpr int kBarRight = 333;
constexpr int kBarTop = 76;
constexpr int kBarBottom = 82;
constexpr int kCloseFromRight = 66;

const QString kPictures = QStringLiteral(":/MainWindow/resource/main/");

} // namespace

AutoUpdateDialog::AutoUpdateDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowIcon(QIcon(kPictures + QStringLiteral("HVZU.ico")));
    setWindowTitle(QStringLiteral("hvzu_auto"));

    const QString family = DialogStyle::fontFamily();
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("background:#2c303b; color:#ffffff; border-top:1px solid #1c1e25;"));
    auto* shadow = new QGraphicsDropShadowEffect(m_panel);
    shadow->setBlurRadius(14);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    m_panel->setGraphicsEffect(shadow);

    setContentsMargins(kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin);
    setFixedSize(394, 165);
    setStyleSheet(QStringLiteral("font-family:\"%1\"; font-size:14px; background:#2c303b; color:#ffffff;"
                                 " border:1px solid #1c1e25;")
                      .arg(family));

    m_label = new QLabel(tr("Client Update..."), m_panel);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setStyleSheet(QStringLiteral("font:bold 13px \"%1\"; color:#ffffff; border:none;").arg(family));

    m_close = new QPushButton(m_panel);
    DialogStyle::makeImageButton(m_close, kPictures + QStringLiteral("btn_close_off.png"),
                                 kPictures + QStringLiteral("btn_close_over.png"),
                                 kPictures + QStringLiteral("btn_close_press.png"));
    connect(m_close, &QPushButton::clicked, this, &AutoUpdateDialog::onClickedExit);

    m_progress = new QProgressBar(m_panel);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar{ background:#444853; border:none; border-radius:3px;}"
                                             " QProgressBar::chunk{ background:#f6552b; border-radius:3px;}"));
    layOut();
}

void AutoUpdateDialog::onClickedExit()
{
    close();
}

void AutoUpdateDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layOut();
}

void AutoUpdateDialog::layOut()
{
    const QRect area = contentsRect();
    m_panel->setGeometry(area);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, area.width(), area.height()), 4, 4);
    m_panel->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    if (!m_label->text().isEmpty()) {
        const int width = area.width() - 2;
        const int textHeight = m_label->heightForWidth(width);
        m_label->setGeometry(1, kLabelTop, width, textHeight);
        m_progress->setGeometry(kBarLeft, kBarTop + textHeight, kBarRight - kBarLeft, kBarBottom - kBarTop);
    }
    m_close->move(width() - kCloseFromRight - area.left(), 1);
}

void AutoUpdateDialog::mousePressEvent(QMouseEvent* event)
{
    if (!m_drag.press(this, event))
        QDialog::mousePressEvent(event);
}

void AutoUpdateDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_drag.move(this, event))
        QDialog::mouseMoveEvent(event);
}

void AutoUpdateDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QDialog::mouseReleaseEvent(event);
}
