#include "qnotify.h"

#include "toastplacement.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kAnimationMs = 500;

QRect availableArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

QNotify::QNotify(QWidget* parent, int slot) : QWidget(parent), m_slot(slot)
{
    const QRect area = availableArea();
    m_resting = ToastPlacement::restingRect(area, slot);
    m_hidden = ToastPlacement::hiddenRect(area, slot);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setGeometry(ToastPlacement::startRect(area, slot));

    m_geometry = new QPropertyAnimation(this, "geometry", this);
    connect(m_geometry, &QPropertyAnimation::finished, this, &QNotify::onFinished);
    auto* effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    m_opacity = new QPropertyAnimation(effect, "opacity", this);
    connect(m_opacity, &QPropertyAnimation::finished, this, &QNotify::onFinishedOpacity);
}

QNotify::~QNotify() = default;

void QNotify::startNotify(const QPixmap& picture, const QString& message, const QString& title, int clickId,
                          const QPixmap& badge, int duration)
{
    m_picture = picture.isNull() ? QPixmap() : picture.scaled(55, 55, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_badge = badge;
    m_message = message;
    m_title = title;
    m_clickId = clickId;
    m_duration = duration;
    update();
    m_geometry->setDuration(kAnimationMs);
    m_geometry->setStartValue(m_hidden);
    m_geometry->setEndValue(m_resting);
    m_slidingIn = true;
    m_geometry->start();
    m_opacity->setDuration(kAnimationMs);
    m_opacity->setStartValue(0.0);
    m_opacity->setEndValue(1.0);
    m_opacity->setEasingCurve(QEasingCurve::InCubic);
    m_opacity->start();
    m_fadingIn = true;
    show();
}

void QNotify::onFinished()
{
    if (m_slidingIn) {
        m_geometry->setStartValue(m_resting);
        m_geometry->setEndValue(m_hidden);
        QTimer::singleShot(m_duration, m_geometry, [animation = m_geometry] { animation->start(); });
        m_slidingIn = false;
        return;
    }
    hide();
    close();
    emit signal_close(m_slot);
}

void QNotify::onFinishedOpacity()
{
    if (!m_fadingIn)
        return;
    m_opacity->setStartValue(1.0);
    m_opacity->setEndValue(0.0);
    QTimer::singleShot(m_duration, m_opacity, [animation = m_opacity] { animation->start(); });
    m_fadingIn = false;
}

void QNotify::leave()
{
    m_geometry->stop();
    m_geometry->setStartValue(geometry());
    m_geometry->setEndValue(m_hidden);
    m_slidingIn = false;
    m_geometry->start();
    m_opacity->stop();
    m_opacity->setDuration(kAnimationMs);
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
    leave();
    if (m_clickId >= 0)
        emit signal_clicked(m_clickId);
}

QFont QNotify::titleFont() const
{
    QFont font = this->font();
    font.setPixelSize(13);
    font.setWeight(QFont::Bold);
    return font;
}

QString QNotify::elidedTitle() const
{
    return QFontMetrics(titleFont()).elidedText(m_title, Qt::ElideRight, (width() - 1) - 88);
}

void QNotify::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int w = width();
        const int h = height();
        painter.setBrush(Qt::white);
        painter.setPen(QColor(QStringLiteral("#767676")));
        painter.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 3, 3);
        if (!m_picture.isNull()) {
            const QPixmap scaled = m_picture.scaled(47, 47, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const int top = ((h - 1) - 46) / 2;
            QImage image(47, 47, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter canvas(&image);
            canvas.setRenderHint(QPainter::Antialiasing);
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(Qt::white);
            canvas.drawRoundedRect(QRectF(0, 0, 47, 47), 14, 14);
            QPainterPath clip;
            clip.addEllipse(0, 0, 46, 46);
            canvas.setClipPath(clip);
            canvas.drawPixmap(QRect(0, 0, 47, 47), scaled);
            canvas.end();
            painter.drawImage(QRect(12, top, 47, 47), image);
        }
        if (!m_badge.isNull())
            painter.drawPixmap(222, 8, m_badge);
        // Names and message texts are drawn as plain text, never read as markup.
        const int textWidth = (w - 1) - 88;
        painter.setFont(titleFont());
        painter.setPen(QColor(QStringLiteral("#333333")));
        const QString title = elidedTitle();
        const QRect titleBox = painter.fontMetrics().boundingRect(rect(), Qt::TextWordWrap, title);
        painter.drawText(QRect(69, 18, titleBox.width(), titleBox.height()), Qt::TextWordWrap, title);
        QFont messageFont = painter.font();
        messageFont.setPixelSize(12);
        messageFont.setWeight(QFont::Normal);
        painter.setFont(messageFont);
        painter.setPen(QColor(QStringLiteral("#666666")));
        const QString message = painter.fontMetrics().elidedText(m_message, Qt::ElideRight, textWidth);
        const QRect messageBox =
            painter.fontMetrics().boundingRect(QRect(0, 0, textWidth, h), Qt::TextSingleLine, message);
        painter.drawText(QRect(69, titleBox.height() + 19, messageBox.width(), 26), Qt::TextSingleLine, message);
    }
    QWidget::paintEvent(event);
}
