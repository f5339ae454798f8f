#include "qchatmsgshowscrollbg.h"

#include <QMouseEvent>

QChatMsgShowScrollBg::QChatMsgShowScrollBg(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("QWidget{\nbackground-color:#F4F7FC;\n}\n"));
}

void QChatMsgShowScrollBg::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    m_press = event->pos();
    event->ignore();
}

void QChatMsgShowScrollBg::mouseMoveEvent(QMouseEvent* event)
{
    m_downward = event->pos().y() > m_press.y();
    m_move = event->pos();
    event->ignore();
}

void QChatMsgShowScrollBg::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    m_release = event->pos();
    event->ignore();
}

void QChatMsgShowScrollBg::focusOutEvent(QFocusEvent* event)
{
    emit signal_focusOut();
    QWidget::focusOutEvent(event);
}
