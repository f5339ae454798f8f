#pragma once

#include <QColor>
#include <QDialog>
#include <QMargins>

class ContentWidget;
class QPainter;

// A frameless dialog whose white content panel casts a soft shadow into the margins around it.
// Subclasses draw and lay out their content through the two hooks.
class ShadowWidget : public QDialog
{
    Q_OBJECT

public:
    ShadowWidget(QWidget* parent, QMargins margins, int blurRadius, QColor shadowColour, int offset);

    ContentWidget* content() const { return m_content; }

    virtual void drawContent(QPainter* painter, const QRect& rect);
    virtual void layoutContent(const QRect& rect);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QMargins m_margins;
    int m_blurRadius;
    QColor m_shadowColour;
    int m_offset;
    ContentWidget* m_content = nullptr;
};
