#pragma once

#include <QHeaderView>

// The folder list's header: left-aligned sections, the last one stretched, never lower than
// 32 pixels.
class HeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit HeaderView(QWidget* parent = nullptr);

    QSize sizeHint() const override;
};
