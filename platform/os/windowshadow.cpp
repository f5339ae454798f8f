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

namespace quarn::os {

namespace {

std::optional<bool>& answerForTests()
{
    static std::optional<bool> answer;
    return answer;
}

} // namespace

// A connection of our own: the question is asked once per window made, and needs nothing of
// the connection Qt keeps for its windows.
bool WindowShadow::compositingManagerOn(const QByteArray& display)
{
    int screen = 0;
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screen), xcb_disconnect);
    if (!connection || xcb_connection_has_error(connection.get()))
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> atom(
        xcb_intern_atom_reply(connection.get(), xcb_intern_atom(connection.get(), 1, name.size(), name.constData()),
                              nullptr),
        free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;  // never interned: nobody ever owned it
    const std::unique_ptr<xcb_get_selection_owner_reply_t, void (*)(void*)> owner(
        xcb_get_selection_owner_reply(connection.get(), xcb_get_selection_owner(connection.get(), atom->atom), nullptr),
        free);
    return owner && owner->owner != XCB_NONE;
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
