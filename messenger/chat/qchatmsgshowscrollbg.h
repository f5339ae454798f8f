#pragma once

#include <QPoint>
#include <QWidget>

// The background of the message list, parent of every message widget; it remembers where a
// drag selection began and where the pointer is, and tells when it lost the focus.
class QChatMsgShowScrollBg : public QWidget
{
    Q_OBJECT

public:
    explicit QChatMsgShowScrollBg(QWidget* parent);

    QPoint pressPosition() const { return m_press; }
    QPoint movePosition() const { return m_move; }
    bool isDownward() const { return m_downward; }
    bool isPressed() const { return m_pressed; }
    int selectedCount = 0;

signals:
    void signal_focusOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPoint m_press;
    QPoint m_move;
    QPoint m_release;
    bool m_downward = true;
    bool m_pressed = false;
};
