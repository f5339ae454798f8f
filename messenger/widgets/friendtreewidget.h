#pragma once

#include <QWidget>

// The common base of the widgets a friend tree shows in its items: 0 a person row, 1 a header.
class FriendTreeWidget : public QWidget
{
    Q_OBJECT

public:
    enum Type { Row = 0, Header = 1 };
    FriendTreeWidget(QWidget* parent, int type) : QWidget(parent), m_type(type) {}
    int type() const { return m_type; }

private:
    int m_type;
};
