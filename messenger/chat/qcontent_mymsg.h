#pragma once

#include "qcontent.h"

#include <QPixmap>

class BubbleView;
class QLabel;

// The own text message: a bubble on the right with its tail.
class QContent_MyMsg : public QContent
{
    Q_OBJECT

public:
    explicit QContent_MyMsg(QWidget* parent);
    ~QContent_MyMsg() override;

    void setContent(std::unique_ptr<ChatContentInfo> info) override;
    QSize layoutContent(const QRect& available) override;
    BubbleView* bubble() const { return m_bubble; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:

    QPixmap m_tail;
    QLabel* m_tailLabel;
    BubbleView* m_bubble;
};
