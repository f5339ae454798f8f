#pragma once

#include <QWidget>

class ShadowWidget;

// The white panel of a ShadowWidget; its owner draws and lays out what it holds.
class ContentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ContentWidget(ShadowWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ShadowWidget* m_owner;
};
