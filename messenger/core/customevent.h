#pragma once

#include <QEvent>

#include <functional>

namespace HV {
namespace MessengerUI {

// Carries one callback of the messaging layer, bound to copies of its arguments, to the GUI
// thread. Deleting the event deletes the copies.
class CustomEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 1001);

    CustomEvent(std::function<void()> function, QEvent::Type type)
        : QEvent(type), m_function(std::move(function))
    {
    }
    ~CustomEvent() override = default;

    void run() const
    {
        if (m_function)
            m_function();
    }

private:
    std::function<void()> m_function;
};

} // namespace MessengerUI
} // namespace HV
