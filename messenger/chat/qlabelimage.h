#pragma once

#include <QLabel>
#include <QPoint>

// The picture inside the image view; a left-button drag reports how far the pointer moved from
// where it was pressed.
class QLabelImage : public QLabel
{
    Q_OBJECT

public:
    explicit QLabelImage(QWidget* parent);

signals:
    void signal_move(int dx, int dy);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_press;
};
