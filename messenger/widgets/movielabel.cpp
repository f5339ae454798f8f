#include "movielabel.h"

#include <QPixmapCache>
#include <QTimer>

namespace HV {
namespace MessengerUI {

MovieLabel::MovieLabel(QWidget* parent) : QLabel(parent), m_timer(new QTimer(this))
{
    setText(QString());
    setStyleSheet(QStringLiteral("QLabel{border:0px;}"));
    m_timer->setInterval(kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &MovieLabel::step);
    m_timer->start();
}

MovieLabel::~MovieLabel() = default;

QString MovieLabel::frameKey(int frame) { return QStringLiteral("HVMessenger/splash_loading/%1").arg(frame); }

void MovieLabel::step()
{
    if (m_stopped)
        return;
    ++m_frame;
    const int shown = m_frame;
    if (m_frame >= kFrames)
        m_frame = 0;
    QPixmap picture;
    if (!QPixmapCache::find(frameKey(shown), &picture) || picture.isNull()) {
        picture.load(QStringLiteral(":/icon/img/icon/splash_loading/%1.png").arg(shown));
        if (!picture.isNull())
            QPixmapCache::insert(frameKey(shown), picture);
    }
    if (!picture.isNull()) {
        setPixmap(picture);
        m_shown = shown;
    }
}

} // namespace MessengerUI
} // namespace HV
