#include "roundedmask.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QVector>

namespace {

// The runs of touched pixels of one row, as [start, end) pairs.
QVector<int> touchedRuns(const QImage& shape, int y)
{
    QVector<int> runs;
    const auto* const row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
    int x = 0;
    const int width = shape.width();
    while (x < width) {
        while (x < width && qAlpha(row[x]) == 0)
            ++x;
        const int start = x;
        while (x < width && qAlpha(row[x]) != 0)
            ++x;
        if (x > start)
            runs << start << x;
    }
    return runs;
}

// The region of the touched pixels, rows with the same runs joined into one band, so that the
// rectangles come sorted and banded as QRegion::setRects wants them.
QRegion touchedRegion(const QImage& shape)
{
    QVector<QRect> rects;
    QVector<int> bandRuns;
    int bandTop = 0;
    const auto closeBand = [&](int bottom) {
        for (int i = 0; i + 1 < bandRuns.size(); i += 2)
            rects.append(QRect(QPoint(bandRuns[i], bandTop), QPoint(bandRuns[i + 1] - 1, bottom - 1)));
    };
    for (int y = 0; y < shape.height(); ++y) {
        QVector<int> runs = touchedRuns(shape, y);
        if (y > 0 && runs == bandRuns)
            continue;
        closeBand(y);
        bandRuns = std::move(runs);
        bandTop = y;
    }
    closeBand(shape.height());
    QRegion region;
    region.setRects(rects.constData(), rects.size());
    return region;
}

} // namespace

QRegion roundedMask(const QSize& size, qreal radius)
{
    // Only the coverage matters: painted into an alpha channel, read back row by row, without
    // the colour pixmap and bitmap conversions a mask from a colour would take.
    QImage shape(size, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(shape.rect(), radius, radius);
    }
    return touchedRegion(shape);
}
