#include "qnotifymanager.h"

#include "qnotify.h"

#include "client/gameinstall/hub/commandfacade.h"

QNotifyManager::QNotifyManager()
    : m_slots(kSlots, nullptr)
{
}

QNotifyManager::~QNotifyManager() = default;

QNotify* QNotifyManager::toastAt(int index) const
{
    return index >= 0 && index < kSlots ? m_slots[index] : nullptr;
}

void QNotifyManager::showNotify(const QString& title, const QString& text, const QString& link, int msec)
{
    int index = 0;
    while (index < kSlots && m_slots[index])
        ++index;
    if (index >= kShownAtOnce)
        return;
    auto* toast = new QNotify(nullptr, index);
    toast->startNotify(title, text, msec);
    m_slots[index] = toast;
    connect(toast, &QNotify::signal_close, this, &QNotifyManager::slot_close_notify);
    if (!link.isEmpty())
        connect(toast, &QNotify::signal_clicked, this, [link] { CommandFacade::Instance().gotoURLSSO(link); });
    else
        connect(toast, &QNotify::signal_clicked, this, &QNotifyManager::slot_select_notify);
}

void QNotifyManager::slot_close_notify(int index)
{
    if (index < 0 || index >= kSlots || !m_slots[index])
        return;
    // The toast is still inside its own signal: let it return first.
    m_slots[index]->deleteLater();
    m_slots[index] = nullptr;
}

void QNotifyManager::slot_select_notify(int index)
{
    emit signal_select_notify(index);
}
