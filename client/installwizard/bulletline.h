#pragma once

#include <QLabel>

// A word-wrapped line of the install pages with a dot image at its left edge.
class BulletLine : public QLabel
{
    Q_OBJECT

public:
    BulletLine(const QString& text, const QString& dotImage, const QString& style, QWidget* parent);

    // Places the line at (x, y), wrapped to width; returns its bottom edge.
    int place(int x, int y, int width);

private:
    QLabel* m_dot;
};
