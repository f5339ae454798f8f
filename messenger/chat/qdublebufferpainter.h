#pragma once

#include <QPainter>
#include <QPixmap>

// Paints into an off-screen picture of the given size and puts it through the target painter
// at (0, 0) in one step when it ends.
class QDubleBufferPainter : public QPainter
{
public:
    QDubleBufferPainter(QPainter* target, QSize size);
    virtual ~QDubleBufferPainter();

    QDubleBufferPainter(const QDubleBufferPainter&) = delete;
    QDubleBufferPainter& operator=(const QDubleBufferPainter&) = delete;

private:
    QPainter* m_target;
    QPixmap m_picture;
};
