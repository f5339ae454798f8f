#include "windowshadow.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

#include <xcb/xcb.h>

#include <memory>
#include <mutex>

namespace quarn::os {

namespace {

std::optional<bool>& answerForTests()
{
    static std::optional<bool> answer;
    return answer;
}

} // namespace

namespace {

using Connection = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)>;

// The selection of the screen's compositing manager on a connection; XCB_ATOM_NONE when nobody
// ever interned it (so nobody ever owned it) or the server did not answer.
xcb_atom_t managerSelection(xcb_connection_t* connection, int screen)
{
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, name.size(), name.constData()), nullptr),
        free);
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool selectionOwned(xcb_connection_t* connection, xcb_atom_t selection)
{
    if (selection == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, void (*)(void*)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr), free);
    return owner && owner->owner != XCB_NONE;
}

// The member's display, asked once per window made: one connection of our own (it needs
// nothing of the one Qt keeps for its windows), opened at the first question and kept, so a
// window costs one round trip rather than a connection's set-up.
class DefaultDisplay
{
public:
    bool managerOn()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_connection || xcb_connection_has_error(m_connection.get()))
            open();
        if (xcb_connection_has_error(m_connection.get()))
            return false;
        // Interned only once a manager appeared: until then the name may not exist yet.
        if (m_selection == XCB_ATOM_NONE)
            m_selection = managerSelection(m_connection.get(), m_screen);
        return selectionOwned(m_connection.get(), m_selection);
    }

private:
    void open()
    {
        m_connection = Connection(xcb_connect(nullptr, &m_screen), xcb_disconnect);
        m_selection = XCB_ATOM_NONE;
    }

    std::mutex m_mutex;
    Connection m_connection{nullptr, xcb_disconnect};
    int m_screen = 0;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
};

} // namespace

bool WindowShadow::compositingManagerOn(const QByteArray& display)
{
    if (display.isEmpty()) {
        static DefaultDisplay member;
        return member.managerOn();
    }
    int screen = 0;
    const Connection connection(xcb_connect(display.constData(), &screen), xcb_disconnect);
    if (!connection || xcb_connection_has_error(connection.get()))
        return false;
    return selectionOwned(connection.get(), managerSelection(connection.get(), screen));
}

namespace {

QRegion bodyShape(const QRect& body, int radius)
{
    if (radius <= 0)
        return QRegion(body);
    QPainterPath path;
    path.addRoundedRect(QRectF(body), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

// Keeps the window's shape on its body as the body moves or changes size.
class BodyShape : public QObject
{
public:
    BodyShape(QWidget* window, QWidget* body, int radius) : QObject(window), m_window(window), m_body(body), m_radius(radius)
    {
        body->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_body && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    void follow()
    {
        const QRect body(m_body->mapTo(m_window, QPoint(0, 0)), m_body->size());
        m_window->setMask(bodyShape(body, m_radius));
    }

    QWidget* m_window;
    QWidget* m_body;
    int m_radius;
};

} // namespace

bool WindowShadow::composited()
{
    if (answerForTests())
        return *answerForTests();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    return compositingManagerOn(QByteArray());
}

void WindowShadow::setAnswerForTests(std::optional<bool> answer)
{
    answerForTests() = answer;
}

void WindowShadow::apply(QWidget* window, QWidget* body, qreal blurRadius, const QColor& color, int offset,
                         int cornerRadius)
{
    if (!window || !body)
        return;
    if (composited()) {
        window->setAttribute(Qt::WA_TranslucentBackground);
        auto* shadow = new QGraphicsDropShadowEffect(body);
        shadow->setBlurRadius(blurRadius);
        shadow->setOffset(offset, offset);
        shadow->setColor(color);
        body->setGraphicsEffect(shadow);
        return;
    }
    window->setAttribute(Qt::WA_TranslucentBackground, false);
    new BodyShape(window, body, cornerRadius);
}

} // namespace quarn::os
