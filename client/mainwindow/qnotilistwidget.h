#pragma once

#include <QListWidget>

// The list of a notification page.
class QNotiListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit QNotiListWidget(QWidget* parent = nullptr);
};
