#include "popupmanager.h"

#include <QDialog>

void PopUpManager::addPopUp(QDialog* dialog)
{
    if (dialog && !m_popups.contains(dialog))
        m_popups.insert(dialog, dialog);
}

void PopUpManager::removePopUp(QDialog* dialog) { m_popups.remove(dialog); }

void PopUpManager::closeAllPopUps()
{
    // A copy: closing a dialog may unregister it while the walk goes on.
    const QMap<QDialog*, QDialog*> open = m_popups;
    for (QDialog* dialog : open) {
        dialog->close();
        removePopUp(dialog);
    }
}
