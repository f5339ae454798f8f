#pragma once

#include <QString>

// At most one notice or question of each kind up at a time. A modal box runs its own event
// loop, in which the next hand-over may ask for the same box again: that one joins the box
// already up instead of stacking another over it. Held for as long as the box is up. GUI thread.
class OneNoticeOfAKind
{
public:
    explicit OneNoticeOfAKind(const QString& kind);
    ~OneNoticeOfAKind();
    OneNoticeOfAKind(const OneNoticeOfAKind&) = delete;
    OneNoticeOfAKind& operator=(const OneNoticeOfAKind&) = delete;

    // False when a box of the kind is already up: then show nothing.
    bool isFirst() const { return m_first; }

private:
    const QString m_kind;
    const bool m_first;
};
