#include "mymenu.h"

#include <QLabel>
#include <QWidgetAction>

QWidgetAction* MyMenu::addLabelAction(const QString& text, const QString& styleSheet)
{
    return addLabelAction(text, styleSheet, QString());
}

QWidgetAction* MyMenu::addLabelAction(const QString& text, const QString& styleSheet, int /*unused*/)
{
    return addLabelAction(text, styleSheet, QString());
}

QWidgetAction* MyMenu::addLabelActionEx(const QString& text, const QString& styleSheet, void* /*unused*/)
{
    return addLabelAction(text, styleSheet, QString());
}

QWidgetAction* MyMenu::addLabelAction(const QString& text, const QString& styleSheet, const QString& data)
{
    auto* label = new QLabel(text);
    // Entries may carry nicknames or group names: shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(styleSheet);
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(label);
    action->setObjectName(text);
    action->setText(text);
    action->setData(QVariant(data));
    addAction(action);
    return action;
}
