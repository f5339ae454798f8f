#include "roundedmask.h"

#include <QImage>
#include <QtMath>

#include <cmath>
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
QRegion touchedRegion(const QImage& shape, int top)
{
    QVector<QRect> rects;
    QVector<int> bandRuns;
    int bandTop = 0;
    const auto closeBand = [&](int bottom) {
        for (int i = 0; i + 1 < bandRuns.size(); i += 2)
            rects.append(QRect(QPoint(bandRuns[i], top + bandTop), QPoint(bandRuns[i + 1] - 1, top + bottom - 1)));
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

// The rows from top on of the rounded rectangle, painted into the alpha channel of a band as
// high as the image.
void paintRows(QImage& band, const QSize& size, qreal radius, int top)
{
    band.fill(Qt::transparent);
    QPainter painter(&band);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.translate(0, -top);
    painter.drawRoundedRect(QRect(QPoint(0, 0), size), radius, radius);
}

} // namespace

QRegion roundedMask(const QSize& size, qreal radius)
{
    // Only the coverage matters, and only the rows the corners cross have any gaps: the top and
    // the bottom band are painted into an alpha channel and read back row by row, the rows
    // between them are whole.
    if (size.isEmpty())
        return {};
    const int bandHeight = qMin(size.height(), int(std::ceil(qMax<qreal>(radius, 0))) + 2);
    if (2 * bandHeight >= size.height()) {
        QImage shape(size, QImage::Format_ARGB32_Premultiplied);
        paintRows(shape, size, radius, 0);
        return touchedRegion(shape, 0);
    }
    QImage band(size.width(), bandHeight, QImage::Format_ARGB32_Premultiplied);
    paintRows(band, size, radius, 0);
    QRegion region = touchedRegion(band, 0);
    region += QRect(0, bandHeight, size.width(), size.height() - 2 * bandHeight);
    paintRows(band, size, radius, size.height() - bandHeight);
    return region + touchedRegion(band, size.height() - bandHeight);
}
