#pragma once

#include "qimagecachelabel.h"

// A picture label painted as an ellipse filling the label (profile pictures).
class QCircleImageCacheLabel : public QImageCacheLabel
{
    Q_OBJECT

public:
    explicit QCircleImageCacheLabel(QWidget* parent = nullptr);

signals:
    void clicked(const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
