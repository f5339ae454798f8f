#include "qsplitterex.h"

QSplitterEx::QSplitterEx(QWidget* parent) : QSplitterEx(Qt::Horizontal, parent) {}

QSplitterEx::QSplitterEx(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent)
{
    connect(this, &QSplitter::splitterMoved, this, [this](int pos, int) { correct(pos); });
}

QSplitterEx::~QSplitterEx() = default;

void QSplitterEx::correct(int pos)
{
    const int h = height();
    if (pos < m_minHeight)
        setSizes({m_minHeight, h - m_minHeight});
    if (pos >= h - 10)
        setSizes({h - 10, 10});
}
