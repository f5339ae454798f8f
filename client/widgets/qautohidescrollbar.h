#pragma once

#include "qtransparentscrollbar.h"

class QPropertyAnimation;
class QTimer;

// A see-through scroll bar that fades out two seconds after the last scroll, range change
// or leave, and comes back with the next one.
class QAutoHideScrollBar : public QTransparentScrollBar
{
    Q_OBJECT

public:
    explicit QAutoHideScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    QTimer* hideTimer() const { return m_hideTimer; }
    QPropertyAnimation* fadeAnimation() const { return m_fade; }

    static constexpr int kHideDelayMs = 2000;
    static constexpr int kFadeMs = 500;

public slots:
    void showScroll();
    void hideScroll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    QTimer* m_hideTimer;
    QPropertyAnimation* m_fade;
};
