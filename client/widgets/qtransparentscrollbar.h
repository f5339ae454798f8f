#pragma once

#include <QScrollBar>

class QGraphicsOpacityEffect;

// A see-through scroll bar: invisible until used, half-transparent at rest, a little
// stronger under the pointer.
class QTransparentScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit QTransparentScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    double opacity() const;
    bool isHovered() const { return m_hovered; }
    bool isDragging() const { return m_dragging; }

    static constexpr double kRestOpacity = 0.4;
    static constexpr double kHoverOpacity = 0.6;

public slots:
    void showScroll();
    void hideScroll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void sliderChange(SliderChange change) override;

    void applyOpacity();

    bool m_dragging = false;
    bool m_hovered = false;
    QGraphicsOpacityEffect* m_effect;
    double m_restOpacity = kRestOpacity;
    double m_hoverOpacity = kHoverOpacity;
};
