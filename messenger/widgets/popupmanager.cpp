#include "popupmanager.h"

#include "quietclosable.h"

#include <QDialog>
#include <QPointer>
#include <QVector>

void PopUpManager::addPopUp(QDialog* dialog)
{
    if (dialog && !m_popups.contains(dialog))
        m_popups.insert(dialog, dialog);
}

void PopUpManager::removePopUp(QDialog* dialog) { m_popups.remove(dialog); }

void PopUpManager::closeAllPopUps()
{
    // Guarded copies: closing one dialog may destroy others (its children, or dialogs deleted
    // on close) while the walk goes on. A destroyed dialog has left the live registry and its
    // guard is null, so it is never touched.
    QVector<QPointer<QDialog>> open;
    open.reserve(m_popups.size());
    for (QDialog* dialog : qAsConst(m_popups))
        open.append(dialog);
    for (const QPointer<QDialog>& dialog : qAsConst(open)) {
        if (!dialog || !m_popups.contains(dialog.data()))
            continue;
        if (auto* quiet = dynamic_cast<QuietClosable*>(dialog.data()))
            quiet->StopVoiceChat();
        else
            dialog->close();
        if (dialog)
            removePopUp(dialog.data());
    }
}
