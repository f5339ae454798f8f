#pragma once

#include "notimanager.h"

#include <QThread>

#include <optional>

// The notification loader: asks the memo service for the counts and, when there are notices,
// the first page, on its own thread and into its own data. The main window applies the result
// to the memo store on the GUI thread once the thread has finished.
class InitNotiThread : public QThread
{
    Q_OBJECT

public:
    explicit InitNotiThread(qint64 memberNo);

    // Read after finished() only.
    const std::optional<NotiManager::Counts>& counts() const { return m_counts; }
    const std::optional<NotiManager::Page>& page() const { return m_page; }

    static constexpr int kFirstRows = 10;

protected:
    void run() override;

private:
    const qint64 m_memberNo;
    std::optional<NotiManager::Counts> m_counts;
    std::optional<NotiManager::Page> m_page;
};
