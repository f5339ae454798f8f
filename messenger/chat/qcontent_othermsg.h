#pragma once

#include "qcontent.h"

#include <QPixmap>

class BubbleView;
class QLabel;
class QProfile;

// Another member's text message: picture, nickname above the bubble, the bubble with its tail.
class QContent_OtherMsg : public QContent
{
    Q_OBJECT

public:
    explicit QContent_OtherMsg(QWidget* parent);
    ~QContent_OtherMsg() override;

    void setContent(std::unique_ptr<ChatContentInfo> info) override;
    QSize layoutContent(const QRect& available) override;
    BubbleView* bubble() const { return m_bubble; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QProfile* m_profile;
    QPixmap m_tail;
    QLabel* m_tailLabel;
    BubbleView* m_bubble;
};
