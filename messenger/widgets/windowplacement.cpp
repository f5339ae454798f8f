#include "windowplacement.h"

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int kCascadeStep = 73;
constexpr int kColumnWidth = 300;
constexpr int kLastColumn = 1200;

QRect availableAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QPoint cascadeWindowPosition(int n, QWidget* window)
{
    if (!window)
        return {0, 0};
    const QRect area = availableAt(QCursor::pos());
    const int x0 = (area.left() + area.right()) / 2 - window->width() / 2 + kCascadeStep;
    const int y0 = (area.top() + area.bottom()) / 2 - window->height() / 2 + kCascadeStep;
    if (n <= 0)
        return {x0, y0};
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect full = primary ? primary->geometry() : area;
    const QRect available = primary ? primary->availableGeometry() : area;
    int cx = x0, cy = y0, k = 0, accepted = 0, nextColumn = 0;
    for (;;) {
        const int x = cx + kCascadeStep * k;
        const int y = cy + kCascadeStep * k;
        if (x < available.right() && y < 2 * available.bottom() - full.bottom()) {
            ++k;
            if (++accepted == n)
                return {cx + kCascadeStep * k, cy + kCascadeStep * k};
            continue;
        }
        if (nextColumn > kLastColumn)
            return {(area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2};
        cx = nextColumn;
        cy = 0;
        k = 0;
        nextColumn += kColumnWidth;
    }
}

void setWidgetMaskFromPath(QWidget* widget, const QPainterPath& path)
{
    if (!widget)
        return;
    QBitmap mask(widget->size());
    mask.clear();
    QPainter painter(&mask);
    painter.setBrush(Qt::color1);
    painter.setPen(Qt::color1);
    painter.drawPath(path);
    painter.end();
    widget->setMask(mask);
}

void applyStaysOnTopHint(QWidget* source, QWidget* window)
{
    if (!source || !window || !(source->windowFlags() & Qt::WindowStaysOnTopHint))
        return;
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowStaysOnBottomHint) | Qt::WindowStaysOnTopHint);
}

int screenOfWidget(const QWidget* widget)
{
    if (!widget)
        return 0;
    const QRect geometry = widget->geometry();
    const QList<QScreen*> screens = QGuiApplication::screens();
    int result = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect area = screens.at(i)->availableGeometry();
        if (area.contains(geometry.topLeft()) || area.contains(geometry.topRight()))
            result = i;
    }
    return result;
}
