#pragma once

#include <QSplitter>

// A splitter that keeps its first pane at least 98 pixels and its second at least 10.
class QSplitterEx : public QSplitter
{
    Q_OBJECT

public:
    explicit QSplitterEx(QWidget* parent = nullptr);
    QSplitterEx(Qt::Orientation orientation, QWidget* parent = nullptr);
    QSplitterEx(int orientation, QWidget* parent) : QSplitterEx(Qt::Orientation(orientation), parent) {}
    ~QSplitterEx() override;

    QSize minimumSizeHint() const override { return {m_minWidth, m_minHeight}; }
    void correct(int pos);

private:
    int m_minWidth = 320;
    int m_minHeight = 98;
};
