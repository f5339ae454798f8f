#pragma once

#include "cmovewidget.h"

#include <QColor>
#include <QDialog>
#include <QMargins>

class ContentWidget;

// A frameless dialog whose body floats with a soft drop shadow in a transparent margin (where
// a compositing manager can show one; elsewhere the window is cut to its body).
// Subclasses paint on the body through paintContent and lay out through resizeContent.
class ShadowWidget : public QDialog, public CMoveWidget
{
public:
    ShadowWidget(QWidget* parent, QMargins shadowMargins, int blurRadius, QColor shadowColor, int shadowOffset);
    ShadowWidget(int mode, QWidget* parent, int marginLeft, int marginTop, int marginRight, int marginBottom,
                 int blurRadius, QColor shadowColor, int shadowOffset);
    ~ShadowWidget() override;

    virtual void paintContent(QPainter* painter, const QRect& contentRect);
    virtual void resizeContent(const QRect& contentRect);

    static QRect contentsRectOf(const QWidget* widget);
    QRect contentsRectOf() const { return contentsRectOf(this); }
    QMargins shadowMargins() const { return m_margins; }
    ContentWidget* contentWidget() const { return m_content; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QMargins m_margins;
    int m_blurRadius;
    QColor m_shadowColor;
    int m_shadowOffset;
    ContentWidget* m_content = nullptr;
};
