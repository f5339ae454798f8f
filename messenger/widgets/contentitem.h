#pragma once

#include <QPixmap>
#include <QString>

class QPushButton;

// One content button of a slider viewer, as the viewer keeps it.
struct ContentItem
{
    QString caption;
    bool flag = false;
    QPixmap picture;
    int width = -1;
    int height = -1;
    bool fullHeight = true;
    QString styleSheet;
    QPushButton* button = nullptr;
};
