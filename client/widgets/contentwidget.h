#pragma once

#include <QWidget>

class ShadowWidget;

// The white panel of a ShadowWidget. It has no meta-object of its own on purpose: style
// sheets then paint its background and border as for a plain QWidget.
class ContentWidget : public QWidget
{
public:
    explicit ContentWidget(ShadowWidget* owner);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ShadowWidget* m_owner;
};
