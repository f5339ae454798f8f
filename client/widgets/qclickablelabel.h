#pragma once

#include <QLabel>

// A label that reports a left click with its position. Its text is plain unless the owner,
// having escaped any text from outside, asks for rich text.
class QClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked(const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};
