#pragma once

#include "client/core/csingleton.h"

#include <QObject>
#include <QString>

#include <vector>

class QNotify;

// The client's toasts: at most three on screen, each in the lowest free slot; a notice that
// finds slots 0 to 2 taken is dropped. A toast frees its slot once it has left the screen.
class QNotifyManager : public QObject, public CSingleton<QNotifyManager>
{
    Q_OBJECT

public:
    ~QNotifyManager() override;

    void showNotify(const QString& title, const QString& text, const QString& link, int msec);
    QNotify* toastAt(int index) const;

    static constexpr int kSlots = 200;
    static constexpr int kShownAtOnce = 3;

signals:
    void signal_select_notify(int index);

public slots:
    void slot_close_notify(int index);
    void slot_select_notify(int index);

private:
    friend class CSingleton<QNotifyManager>;
    QNotifyManager();

    std::vector<QNotify*> m_slots;
};
