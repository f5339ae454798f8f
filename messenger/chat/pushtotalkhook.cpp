#include "pushtotalkhook.h"
#include "x11keywatch.h"

#include "messenger/core/helpers.h"
#include "messenger/core/qlocalconfig.h"

#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>

namespace {

// The library's push-to-talk callback holder: empty at load, filled by Reset with what the
// chat manager binds into it, called by the key watch on every change, gone at unload.
std::function<void(bool)> pttHookCallback;

// The code the settings store for a key Qt reports (the same rule as their key recording).
int codeOfKeyEvent(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
        return kVkLeftShift;
    case Qt::Key_Control:
        return kVkLeftControl;
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return kVkLeftAlt;
    default:
        return int(event->nativeVirtualKey());
    }
}

} // namespace

PushToTalkHook* PushToTalkHook::Instance()
{
    static PushToTalkHook* hook = new PushToTalkHook;
    return hook;
}

PushToTalkHook::PushToTalkHook() = default;

PushToTalkHook::~PushToTalkHook()
{
    uninstall();
}

bool PushToTalkHook::hasCallback() { return bool(pttHookCallback); }

bool PushToTalkHook::Reset(std::function<void(bool)> callback)
{
    pttHookCallback = std::move(callback);
    uninstall();
    install();
    return true;
}

bool PushToTalkHook::install()
{
    VoiceConfigInfo voice;
    QLocalConfig::Instance()->getVoiceConfig(voice);
    if (voice.transmitType != 1 || voice.pttKey.isEmpty() || voice.pttFirstVk == 0)
        return true;
    m_keys.configure(voice.pttFirstVk, voice.pttSecondVk);
    if (m_wholeDisplayAllowed) {
        m_watch = std::make_unique<X11KeyWatch>([this](int code, bool down) { onKey(code, down); });
        if (m_watch->open()) {
            m_source = WholeDisplay;
            return true;
        }
        m_watch.reset();
        qCritical() << " - the push-to-talk key is watched only while a messenger window has the focus";
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    m_source = FocusedWindows;
    return true;
}

void PushToTalkHook::uninstall()
{
    m_watch.reset();
    if (m_source == FocusedWindows && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_source = NoWatch;
}

bool PushToTalkHook::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType()) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            onKey(codeOfKeyEvent(key), event->type() == QEvent::KeyPress);
    }
    return QObject::eventFilter(watched, event);
}

void PushToTalkHook::onKey(int code, bool down)
{
    const std::optional<bool> change = down ? m_keys.keyDown(code) : m_keys.keyUp(code);
    if (!change)
        return;
    qDebug() << (*change ? " - ptt key pressed." : " - ptt key released.");
    if (*change == m_lastState)
        return;
    m_lastState = *change;
    if (pttHookCallback)
        pttHookCallback(*change);
}
