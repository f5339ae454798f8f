#pragma once

#include <QMargins>
#include <QWidget>

#include <memory>

class SeperateBar;

// Two widgets above and below a draggable bar that keeps away from both ends.
class SeperateWidget : public QWidget
{
    Q_OBJECT

public:
    SeperateWidget(QWidget* parent, bool vertical, int barThickness);
    ~SeperateWidget() override;

    void setBarPixmaps(const QPixmap& normal, const QPixmap& hover);
    void setBarLimits(int before, int after);
    void setWidgets(QWidget* first, QWidget* second);
    void setMargins(int index, int left, int top, int right, int bottom);
    void setBarEnabled(bool enabled);
    virtual void setBarPosition(int pos);
    SeperateBar* bar() const { return m_bar; }
    int barTop() const { return m_barTop; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void layOutWidgets();

    SeperateBar* m_bar;
    bool m_vertical;
    int m_barTop = 0;
    int m_barLeft = 0;
    int m_thickness;
    int m_minBefore = 14;
    int m_minAfter = 14;
    QMargins m_firstMargins;
    QMargins m_secondMargins;
    bool m_enabled = true;
    QWidget* m_first = nullptr;
    QWidget* m_second = nullptr;
};
