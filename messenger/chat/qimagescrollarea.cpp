#include "qimagescrollarea.h"

#include "qlabelimage.h"

#include <QScrollBar>

#include <cmath>

QImageScrollArea::QImageScrollArea(QWidget* parent) : QScrollArea(parent), m_label(nullptr)
{
    // A plain child of the viewport: the scroll area never moves it behind the view's back.
    m_label = new QLabelImage(viewport());
    m_label->setFrameShape(QFrame::NoFrame);
    m_label->setScaledContents(true);
    connect(m_label, &QLabelImage::signal_move, this, &QImageScrollArea::onImageMove, Qt::DirectConnection);
    horizontalScrollBar()->setEnabled(false);
    verticalScrollBar()->setEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QScrollArea{background-color:#F1F1F1; border:0px;}"));
}

QImageScrollArea::~QImageScrollArea() = default;

QRect QImageScrollArea::imageGeometry() const { return m_label->geometry(); }

void QImageScrollArea::setPixmap(const QPixmap& picture)
{
    m_picture = picture;
    m_label->setPixmap(picture);
    m_label->setGeometry(0, 0, picture.width(), picture.height());
}

void QImageScrollArea::fitToView()
{
    m_zoom = 0;
    const int w = m_label->width();
    const int h = m_label->height();
    if (w <= 0 || h <= 0)
        return;
    const float viewW = float(viewport()->width());
    const float viewH = float(viewport()->height());
    const float s = std::min(viewW / float(w), viewH / float(h));
    m_label->setGeometry(int(viewW / 2 - s * float(w) * 0.5f), int(viewH / 2 - s * float(h) * 0.5f), int(s * float(w)),
                         int(s * float(h)));
}

void QImageScrollArea::centerImage()
{
    const QSize view = viewport()->size();
    m_label->move(view.width() / 2 - m_label->width() / 2, view.height() / 2 - m_label->height() / 2);
}

void QImageScrollArea::scaleBy(double factor)
{
    const int w = int(std::lround(m_label->width() * factor));
    const int h = int(std::lround(m_label->height() * factor));
    const QSize view = viewport()->size();
    m_label->setGeometry(view.width() / 2 - w / 2, view.height() / 2 - h / 2, w, h);
}

void QImageScrollArea::zoomIn()
{
    if (m_zoom >= kMaxZoomSteps)
        return;
    scaleBy(1.25);
    ++m_zoom;
}

void QImageScrollArea::zoomOut()
{
    if (m_zoom <= -kMaxZoomSteps)
        return;
    scaleBy(0.8);
    --m_zoom;
}

void QImageScrollArea::onImageMove(int dx, int dy)
{
    const QRect g = m_label->geometry();
    const QSize view = viewport()->size();
    if (dx > 0 ? g.left() + dx > 0 : g.right() + dx < view.width() - 1)
        dx = 0;
    if (dy > 0 ? g.top() + dy > 0 : g.bottom() + dy < view.height() - 1)
        dy = 0;
    m_label->move(g.left() + dx, g.top() + dy);
}
