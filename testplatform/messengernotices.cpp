#include "messengernotices.h"

namespace testplatform {

void MessengerNotices::push(const QString& to, const QString& type, const QJsonObject& fields)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_queue.size() >= kMaxQueued)
        m_queue.removeFirst();
    m_queue.append(QJsonObject{{"to", to}, {"type", type}, {"fields", fields}});
}

QJsonArray MessengerNotices::take(const QString& domain)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    QJsonArray taken;
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->value("to").toString().section('@', 1).compare(domain, Qt::CaseInsensitive) == 0) {
            taken.append(*it);
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

} // namespace testplatform
