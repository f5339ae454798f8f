#pragma once

#include <QMenu>

class QWidgetAction;

// The messenger's menu, whose entries are styled labels.
class MyMenu : public QMenu
{
    Q_OBJECT

public:
    explicit MyMenu(QWidget* parent = nullptr) : QMenu(parent) {}
    QWidgetAction* addLabelAction(const QString& text, const QString& styleSheet);
    QWidgetAction* addLabelAction(const QString& text, const QString& styleSheet, int unused);
    QWidgetAction* addLabelAction(const QString& text, const QString& styleSheet, const QString& data);
    QWidgetAction* addLabelActionEx(const QString& text, const QString& styleSheet, void* unused);
};
