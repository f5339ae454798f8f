#pragma once

#include <QPixmap>
#include <QScrollArea>

class QLabelImage;

// A zoomable, draggable picture without scroll bars: fitted to the view, zoomed by 1.25 and 0.8
// within eight steps each way, kept centred; dragged while larger than the view, never so far
// that a gap opens at an edge.
class QImageScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int kMaxZoomSteps = 8;

    explicit QImageScrollArea(QWidget* parent);
    ~QImageScrollArea() override;

    void setPixmap(const QPixmap& picture);
    const QPixmap& pixmap() const { return m_picture; }
    void fitToView();
    void centerImage();
    void zoomIn();
    void zoomOut();
    void onImageMove(int dx, int dy);

    int zoomLevel() const { return m_zoom; }
    QLabelImage* label() const { return m_label; }
    // The picture's place in the view.
    QRect imageGeometry() const;

private:
    void scaleBy(double factor);

    QLabelImage* m_label;
    QPixmap m_picture;
    int m_zoom = 0;
};
