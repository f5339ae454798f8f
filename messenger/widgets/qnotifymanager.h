#pragma once

#include "messenger/core/csingleton.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <vector>

class QNotify;

// The messenger's toasts: at most three at a time in the bottom right corner, each in the
// lowest free slot; a request while all three are shown is dropped. Clicks are relayed.
class QNotifyManager : public QObject, public CSingleton<QNotifyManager>
{
    Q_OBJECT

public:
    static constexpr int kSlots = 200;
    static constexpr int kShownAtOnce = 3;

    ~QNotifyManager() override;

    void showNotify(const QPixmap& picture, const QString& title, const QString& message, int clickId,
                    const QPixmap& badge, int duration);
    QNotify* notifyAt(int slot) const;
    int shownCount() const;

signals:
    void signal_select_notify(int clickId);

public slots:
    void slot_close_notify(int slot);
    void slot_select_notify(int clickId);

private:
    friend class CSingleton<QNotifyManager>;
    QNotifyManager();

    // Guarded: a toast still up when the application object goes is taken down with it.
    std::vector<QPointer<QNotify>> m_slots;
};
