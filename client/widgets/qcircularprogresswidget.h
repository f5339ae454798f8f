#pragma once

#include <QColor>
#include <QWidget>

// A ring that fills clockwise from twelve o'clock as a download advances; grey while paused
// unless the pointer is over it.
class QCircularProgressWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QCircularProgressWidget(QWidget* parent = nullptr);

    int value() const { return m_value; }
    int maximum() const { return m_maximum; }
    int minimum() const { return m_minimum; }
    bool isHovered() const { return m_hovered; }

    // Set by the owner while the download is paused; the next setValue or reset clears it.
    bool paused = false;

    QColor doneColor() const;

public slots:
    void setValue(int val);
    void setMaximum(int maximum);
    void setMinimum(int minimum);
    void setRange(int nMin, int nMax);
    void reset();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_value = 0;
    int m_maximum = 100;
    int m_minimum = 0;
    QColor m_progressColor{QStringLiteral("#f0562d")};
    QColor m_restColor{QStringLiteral("#888888")};
    bool m_hovered = false;
};
