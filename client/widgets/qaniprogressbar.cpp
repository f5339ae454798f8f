#include "qaniprogressbar.h"

#include "progressgeometry.h"

#include <QPainter>
#include <QVariantAnimation>

QAniProgressBar::QAniProgressBar(QWidget* parent)
    : QProgressBar(parent)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(3000);
    m_animation->setLoopCount(-1);
    m_animation->setStartValue(rect().left());
    m_animation->setEndValue(rect().left());
    connect(m_animation, &QVariantAnimation::valueChanged, this, &QAniProgressBar::onAniValueChanged);
}

int QAniProgressBar::filledWidth(int value) const
{
    return ProgressGeometry::filledWidth(value, minimum(), maximum(), width());
}

void QAniProgressBar::setImages(const QString& background, const QString& fill, const QString& head)
{
    m_background.load(background);
    m_fill.load(fill);
    m_head.load(head);
    update();
}

bool QAniProgressBar::shineWanted(int value) const
{
    if (value <= minimum() || value >= maximum())
        return false;
    return filledWidth(value) >= m_head.width() / 2;
}

void QAniProgressBar::setValue(int val)
{
    if (shineWanted(val)) {
        if (m_animation->state() != QAbstractAnimation::Running)
            m_animation->start();
    } else if (m_animation->state() != QAbstractAnimation::Stopped) {
        stopAnimation();
    }
    QProgressBar::setValue(val);
}

void QAniProgressBar::stopAnimation()
{
    m_animation->stop();
    m_animation->setCurrentTime(0);
}

void QAniProgressBar::refreshAnimation()
{
    if (shineWanted(value()) && m_animation->state() != QAbstractAnimation::Running) {
        m_animation->setCurrentTime(0);
        m_animation->start();
    }
}

void QAniProgressBar::setShineImage(const QString& path)
{
    setUpdatesEnabled(false);
    m_shine.load(path);
    stopAnimation();
    updateAnimationRange();
    if (!m_shine.isNull()) {
        m_animation->setCurrentTime(0);
        m_animation->start();
    }
    setUpdatesEnabled(true);
}

void QAniProgressBar::updateAnimationRange()
{
    if (m_shine.isNull())
        return;
    m_animation->setStartValue(-m_shine.width());
    m_animation->setEndValue(rect().right());
}

void QAniProgressBar::onAniValueChanged(const QVariant& value)
{
    if (filledWidth(this->value()) < value.toInt())
        m_animation->setCurrentTime(0);
    update();
}

void QAniProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    const int filled = filledWidth(value());

    if (!m_background.isNull())
        painter.drawPixmap(QRect(filled, 0, w - filled, h), m_background,
                           QRect(filled, 0, w - filled, m_background.height()));
    if (!m_fill.isNull() && filled > 0)
        painter.drawTiledPixmap(QRect(0, 0, filled, h), m_fill, QPoint(0, 0));
    const int head = qMin(m_head.width(), filled);
    if (!m_head.isNull() && head > 0)
        painter.drawPixmap(QPoint(filled - head, 0), m_head, QRect(m_head.width() - head, 0, head, m_head.height()));
    if (m_animation->state() == QAbstractAnimation::Running && !m_shine.isNull()) {
        const int x = m_animation->currentValue().toInt();
        const int columns = qMin(qMin(m_shine.width(), filled), filled - x + 1);
        if (columns > 0)
            painter.drawPixmap(QPoint(x, 0), m_shine, QRect(0, 0, columns, m_shine.height()));
    }
}

void QAniProgressBar::fitToHeight(QPixmap& image) const
{
    if (!image.isNull() && image.height() != height())
        image = image.scaled(image.width(), height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void QAniProgressBar::resizeEvent(QResizeEvent*)
{
    setUpdatesEnabled(false);
    fitToHeight(m_background);
    fitToHeight(m_fill);
    fitToHeight(m_head);
    if (!m_shine.isNull()) {
        fitToHeight(m_shine);
        const bool running = m_animation->state() == QAbstractAnimation::Running;
        if (running)
            m_animation->stop();
        updateAnimationRange();
        if (running)
            m_animation->start();
    }
    setUpdatesEnabled(true);
}
