#include "imagebuttonlastgame.h"

#include "imagepaths.h"
#include "qprofile.h"

ImageButtonLastGame::ImageButtonLastGame(QWidget* parent) : QPushButton(parent), m_picture(new QProfile(this))
{
    m_picture->setRound(false);
    m_picture->setPresenceDotVisible(false);  // a game icon, no presence
    m_picture->setFixedSize(16, 16);
    m_picture->setPixmap(QPixmap(getIconImagePath() + QStringLiteral("ic_game_cloudmere.png")));
    m_picture->setAttribute(Qt::WA_MouseTracking);
}

void ImageButtonLastGame::setProfileImageUrl(const std::string& url)
{
    m_picture->setProfileImageUrl(QString::fromStdString(url));
}

void ImageButtonLastGame::setImageFromCache(const std::string& key) { m_picture->setImageFromCache(key); }

void ImageButtonLastGame::resizeEvent(QResizeEvent* event)
{
    m_picture->move(width() - m_picture->width() - 3, height() / 2 - m_picture->height() / 2);
    QWidget::resizeEvent(event);
}

void ImageButtonLastGame::paintEvent(QPaintEvent* event) { QPushButton::paintEvent(event); }
