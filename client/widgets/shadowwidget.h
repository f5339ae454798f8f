#pragma once

#include <QColor>
#include <QDialog>
#include <QMargins>

class ContentWidget;
class QPainter;

// A frameless translucent dialog whose inner panel casts a blurred drop shadow into a
// transparent band around it. Subclasses place their parts inside contentsRect().
class ShadowWidget : public QDialog
{
    Q_OBJECT

public:
    ShadowWidget(QWidget* parent, const QMargins& shadowMargins, int blurRadius, const QColor& shadowColor,
                 int shadowOffset);

    static QRect contentsRectOf(QWidget* widget);

    ContentWidget* content() const { return m_content; }
    QMargins shadowMargins() const { return m_shadowMargins; }

    virtual void paintContent(QPainter* painter);
    virtual void contentResized(const QRect& rect);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QMargins m_shadowMargins;
    int m_blurRadius;
    QColor m_shadowColor;
    int m_shadowOffset;
    ContentWidget* m_content;
};
