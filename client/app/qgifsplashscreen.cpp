#include "qgifsplashscreen.h"

#include <QFontMetrics>
#include <QImage>
#include <QMovie>
#include <QPainter>

namespace {
constexpr int kTextTop = 130;
constexpr int kTextMargin = 6;
constexpr int kLastFrameCount = 5;
constexpr Qt::Alignment kAlignment = Qt::AlignLeft | Qt::AlignTop;
} // namespace

QGifSplashScreen::QGifSplashScreen(QWidget* parent)
    : QSplashScreen(QPixmap(), Qt::WindowStaysOnTopHint)
{
    if (parent)
        setParent(parent, windowFlags());
}

QGifSplashScreen::~QGifSplashScreen() = default;

void QGifSplashScreen::setGif(const QString& path)
{
    setPixmap(QPixmap::fromImage(QImage(path)));
    m_movie = std::make_unique<QMovie>(path);
    m_frameCounter = 0;
    m_movie->start();
    connect(m_movie.get(), &QMovie::updated, this, &QGifSplashScreen::frameUpdate);
}

void QGifSplashScreen::frameUpdate()
{
    setPixmap(m_movie->currentPixmap());
    if (++m_frameCounter > kLastFrameCount)
        m_frameCounter = 0;
    update();
}

void QGifSplashScreen::showMessage(const QString& message, const QColor& color)
{
    m_messageColor = color;
    QSplashScreen::showMessage(message, kAlignment, color);
}

void QGifSplashScreen::showMessage(const QString& message)
{
    showMessage(message, Qt::black);
}

QString QGifSplashScreen::decoratedMessage(const QString& message, int frameCounter)
{
    return message + QString(frameCounter / 2 + 1, QLatin1Char('.'));
}

int QGifSplashScreen::messageLeft(int widgetWidth, int textWidth)
{
    return (widgetWidth - textWidth - kTextMargin) / 2;
}

void QGifSplashScreen::drawContents(QPainter* painter)
{
    const QString text = message();
    if (text.isEmpty())
        return;
    painter->setPen(m_messageColor);
    QRect area = rect();
    area.setTop(area.top() + kTextTop);
    area.setLeft(area.left() + messageLeft(width(), fontMetrics().horizontalAdvance(text)));
    painter->drawText(area, kAlignment, decoratedMessage(text, m_frameCounter));
}

void QGifSplashScreen::hideEvent(QHideEvent* event)
{
    if (m_movie)
        m_movie->stop();
    QSplashScreen::hideEvent(event);
}
