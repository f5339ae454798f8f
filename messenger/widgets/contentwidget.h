#pragma once

#include <QWidget>

class ShadowWidget;

// The white, bordered body of a shadowed dialog; it hands painting and layout to its dialog.
class ContentWidget : public QWidget
{
public:
    explicit ContentWidget(ShadowWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ShadowWidget* m_owner;
};
