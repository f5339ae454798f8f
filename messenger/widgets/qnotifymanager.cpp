#include "qnotifymanager.h"

#include "qnotify.h"

#include <QCoreApplication>

QNotifyManager::QNotifyManager() : m_slots(kSlots) {}

// Made on first use, this may outlive the application object (a program that never ran its
// event loop to the end); widgets can only be deleted while it exists.
QNotifyManager::~QNotifyManager()
{
    if (!QCoreApplication::instance())
        return;
    for (QPointer<QNotify>& toast : m_slots)
        delete toast.data();
}

void QNotifyManager::showNotify(const QPixmap& picture, const QString& title, const QString& message, int clickId,
                                const QPixmap& badge, int duration)
{
    int slot = 0;
    while (slot < kShownAtOnce && m_slots[size_t(slot)])
        ++slot;
    if (slot >= kShownAtOnce)
        return;
    auto* toast = new QNotify(nullptr, slot);
    toast->startNotify(picture, message, title, clickId, badge, duration);
    m_slots[size_t(slot)] = toast;
    connect(toast, &QNotify::signal_close, this, &QNotifyManager::slot_close_notify);
    connect(toast, &QNotify::signal_clicked, this, &QNotifyManager::slot_select_notify);
}

QNotify* QNotifyManager::notifyAt(int slot) const
{
    return slot >= 0 && slot < kSlots ? m_slots[size_t(slot)] : nullptr;
}

int QNotifyManager::shownCount() const
{
    int n = 0;
    for (const QPointer<QNotify>& toast : m_slots)
        n += toast ? 1 : 0;
    return n;
}

void QNotifyManager::slot_close_notify(int slot)
{
    QNotify* toast = notifyAt(slot);
    if (!toast)
        return;
    m_slots[size_t(slot)] = nullptr;
    // The toast is still delivering its own signal: it goes once control is back in the loop.
    toast->deleteLater();
}

void QNotifyManager::slot_select_notify(int clickId) { emit signal_select_notify(clickId); }
