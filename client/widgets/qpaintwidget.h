#pragma once

#include <QWidget>

// A plain panel whose style-sheet background, border and image are painted, for it and for
// the page parts derived from it.
class QPaintWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QPaintWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
