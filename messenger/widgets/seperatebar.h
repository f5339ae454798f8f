#pragma once

#include <QPixmap>
#include <QWidget>

// The draggable bar of a separator widget.
class SeperateBar : public QWidget
{
    Q_OBJECT

public:
    explicit SeperateBar(QWidget* parent);
    ~SeperateBar() override;

    void setPixmaps(const QPixmap& normal, const QPixmap& hover);
    bool isPressed() const { return m_pressed; }

signals:
    void signal_mouseMove(int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
    QPixmap m_normal;
    QPixmap m_hover;
};
