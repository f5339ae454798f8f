#pragma once

#include "messenger/core/csingleton.h"

#include <QMap>
#include <QObject>

class QDialog;

// The messenger's open dialogs, so that all of them can be closed at once when the messenger
// ends or its user signs out. Dialogs register when made and unregister when destroyed; a
// QuietClosable dialog is ended through its quiet routine instead of being closed.
class PopUpManager : public QObject, public CSingleton<PopUpManager>
{
public:
    void addPopUp(QDialog* dialog);
    void removePopUp(QDialog* dialog);
    void closeAllPopUps();
    int count() const { return m_popups.size(); }
    bool contains(QDialog* dialog) const { return m_popups.contains(dialog); }

private:
    friend class CSingleton<PopUpManager>;
    PopUpManager() = default;

    QMap<QDialog*, QDialog*> m_popups;
};
