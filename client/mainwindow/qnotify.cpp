#include "qnotify.h"

#include "toastplacement.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>

const char* const QNotify::kBackground = ":/MainWindow/resource/main/tirn7_popup_bg.png";

namespace {

// Measured once per process, on the first toast.
QSize pictureSize()
{
    static const QSize size = QPixmap(QString::fromLatin1(QNotify::kBackground)).size();
    return size;
}

QSize workArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize();
    const QRect area = screen->availableGeometry();
    return QSize(area.x() + area.width(), area.y() + area.height());
}

} // namespace

QNotify::QNotify(QWidget* parent, int index)
    : QWidget(parent)
    , m_geometry(new QPropertyAnimation(this, "geometry", this))
    , m_opacityEffect(new QGraphicsOpacityEffect(this))
    , m_opacity(new QPropertyAnimation(m_opacityEffect, "opacity", this))
    , m_index(index)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    connect(m_geometry, &QPropertyAnimation::finished, this, &QNotify::onFinished);
    connect(m_opacity, &QPropertyAnimation::finished, this, &QNotify::onFinishedOpacity);
    setGraphicsEffect(m_opacityEffect);

    const QSize toast = pictureSize();
    const QSize area = workArea();
    m_width = toast.width();
    m_height = toast.height();
    m_base = area.height();
    const ToastPlacement placement = ToastPlacement::forSlot(index, area, toast);
    m_x = placement.x;
    m_restingY = placement.restingY;
    m_lowerY = placement.lowerY;
    setGeometry(m_x, m_base, m_width, m_height);
}

QNotify::~QNotify()
{
    QPixmapCache::clear();
}

void QNotify::startNotify(const QString& title, const QString& text, int msec)
{
    m_background = QPixmap(QString::fromLatin1(kBackground));
    m_title = title;
    m_text = text;
    m_restMs = msec;
    m_clickValue = 0;
    update();
    m_geometry->setDuration(kMoveMs);
    m_geometry->setEasingCurve(QEasingCurve::Linear);
    m_geometry->setStartValue(QRect(m_x, m_lowerY, m_width, m_height));
    m_geometry->setEndValue(QRect(m_x, m_restingY, m_width, m_height));
    m_slidingIn = true;
    m_geometry->start();
    m_opacity->setDuration(kMoveMs);
    m_opacity->setStartValue(0.0);
    m_opacity->setEndValue(1.0);
    m_opacity->setEasingCurve(QEasingCurve::InCubic);
    m_opacity->start();
    m_fadingIn = true;
    show();
}

void QNotify::onFinished()
{
    if (!m_slidingIn) {
        hide();
        close();
        emit signal_close(m_index);
        return;
    }
    m_geometry->setStartValue(QRect(m_x, m_restingY, m_width, m_height));
    m_geometry->setEndValue(QRect(m_x, m_lowerY, m_width, m_height));
    QTimer::singleShot(m_restMs, m_geometry, [this] {
        if (m_geometry->state() != QAbstractAnimation::Running)
            m_geometry->start();
    });
    m_slidingIn = false;
}

void QNotify::onFinishedOpacity()
{
    if (!m_fadingIn)
        return;
    m_opacity->setStartValue(1.0);
    m_opacity->setEndValue(0.0);
    QTimer::singleShot(m_restMs, m_opacity, [this] {
        if (m_opacity->state() != QAbstractAnimation::Running)
            m_opacity->start();
    });
    m_fadingIn = false;
}

void QNotify::startExit()
{
    m_geometry->stop();
    m_geometry->setStartValue(QRect(m_x, m_restingY, m_width, m_height));
    m_geometry->setEndValue(QRect(m_x, m_lowerY, m_width, m_height));
    m_slidingIn = false;
    m_geometry->start();
    m_opacity->stop();
    m_opacity->setDuration(kMoveMs);
    m_opacity->setStartValue(1.0);
    m_opacity->setEndValue(0.0);
    m_opacity->setEasingCurve(QEasingCurve::InCubic);
    m_fadingIn = false;
    m_opacity->start();
}

void QNotify::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    startExit();
    if (m_clickValue >= 0)
        emit signal_clicked(m_clickValue);
}

void QNotify::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawPixmap(0, 0, m_background);
    QFont titleFont(tr("Arial"), 14, 75);
    painter.setFont(titleFont);
    painter.setPen(QColor(QStringLiteral("#ffffff")));
    painter.drawText(QRect(QPoint(23, 58), QPoint(width() - 1, 83)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_title);
    QFont textFont(tr("Arial"), 12, 50);
    painter.setFont(textFont);
    painter.setPen(QColor(QStringLiteral("#a2a2a2")));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRect measured = painter.boundingRect(QRect(QPoint(0, 0), QPoint(width() - 64, height() - 1)), flags, m_text);
    painter.drawText(QRect(QPoint(40, 85), QPoint(40 + measured.width() - 1, height() - 11)), flags, m_text);
    QWidget::paintEvent(event);
}
