#include "statepicture.h"

#include "preparedpictures.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

StatePicture* StatePicture::attach(QWidget* widget, const Pictures& pictures, Fit fit, Layer layer, int edge,
                                   bool focusShowsHover)
{
    return new StatePicture(widget, pictures, fit, layer, edge, focusShowsHover);
}

StatePicture::StatePicture(QWidget* widget, const Pictures& pictures, Fit fit, Layer layer, int edge,
                           bool focusShowsHover)
    : QObject(widget)
    , m_widget(widget)
    , m_pictures(pictures)
    , m_fit(fit)
    , m_layer(layer)
    , m_edge(edge, edge, edge, edge)
    , m_focusShowsHover(focusShowsHover)
{
    widget->setAttribute(Qt::WA_Hover);
    widget->installEventFilter(this);
}

QString StatePicture::currentPath() const
{
    // As a style sheet orders them: pressed, then hover, over the normal picture.
    const auto* button = qobject_cast<const QAbstractButton*>(m_widget);
    if (button && button->isDown() && !m_pictures.pressed.isEmpty())
        return m_pictures.pressed;
    // A style sheet's hover is for enabled widgets only; a disabled one never has the focus.
    const bool hovered = (m_widget->isEnabled() && m_widget->underMouse()) || (m_focusShowsHover && m_widget->hasFocus());
    if (hovered && !m_pictures.hover.isEmpty())
        return m_pictures.hover;
    return m_pictures.normal;
}

bool StatePicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        m_widget->update();
        return false;
    case QEvent::Paint:
        break;
    default:
        return false;
    }
    if (m_layer == Layer::Under)
        draw();
    watched->event(event);
    if (m_layer == Layer::Over)
        draw();
    return true;
}

void StatePicture::draw()
{
    const QPixmap& picture = pixmap(currentPath());
    if (picture.isNull())
        return;
    QPainter painter(m_widget);
    const QRect area = m_widget->rect();
    if (m_fit == Fit::Tile) {
        painter.drawTiledPixmap(area, picture, QPoint(picture.width(), picture.height()));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    qDrawBorderPixmap(&painter, area, m_edge, picture, picture.rect(), m_edge,
                      QTileRules(Qt::StretchTile, Qt::StretchTile));
}

const QPixmap& StatePicture::pixmap(const QString& path)
{
    auto found = m_loaded.find(path);
    if (found == m_loaded.end()) {
        found = m_loaded.insert(path, QPixmap::fromImage(PreparedPictures::picture(path)));
    }
    return found.value();
}
