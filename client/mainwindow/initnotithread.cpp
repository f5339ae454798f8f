#include "initnotithread.h"

InitNotiThread::InitNotiThread(qint64 memberNo)
    : m_memberNo(memberNo)
{
}

void InitNotiThread::run()
{
    m_counts = NotiManager::fetchMemoCount(m_memberNo);
    if (m_counts && m_counts->total > 0)
        m_page = NotiManager::fetchMemoList(m_memberNo, 0, kFirstRows);
}
