#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QLocalSocket;

// Helpers ask whether the member's session still holds, as often as they like. The answer is
// the platform's member record of the signed-in member, asked for at most once at a time and
// no more often than once every minGapMs; while the member is signed in, a record the platform
// gave within freshMs answers at once. Only the platform's own refusal of the token the client holds signs the member out.
// A refusal of a token that was replaced while the request was on its way is asked again with
// the token held now (after a renewal under way has ended); a request that got no answer of
// the platform (a time-out, a network error, a reply that is no answer) is logged, and the
// member stays signed in. GUI thread.
class SessionCheck : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFreshMs = 30000;
    static constexpr int kMinGapMs = 2000;
    // Checks that wait for one answer; beyond them a check is dropped.
    static constexpr int kMaxWaiting = 256;
    // Requests of one check whose tokens were replaced on the way.
    static constexpr int kMaxAttempts = 4;

    // confirm answers one waiting helper that the session holds.
    using Confirm = std::function<void(const QPointer<QLocalSocket>& socket)>;
    explicit SessionCheck(Confirm confirm, QObject* parent = nullptr);

    void check(QLocalSocket* socket);
    void setPacing(int freshMs, int minGapMs);

private:
    void askWhenDue();
    void ask();
    void onAnswer(int code, const QString& tokenAsked);
    void retry();
    void confirmAll();
    void giveUp(const char* why);

    const Confirm m_confirm;
    QList<QPointer<QLocalSocket>> m_waiting;
    QElapsedTimer m_confirmed;
    QElapsedTimer m_lastAsked;
    QTimer m_due;
    int m_freshMs = kFreshMs;
    int m_minGapMs = kMinGapMs;
    int m_attempts = 0;
    bool m_asking = false;
    bool m_droppedLogged = false;
};
