#pragma once

#include <QLabel>

class QTimer;

namespace HV {
namespace MessengerUI {

// A label that plays the twelve splash-loading frames, one every 60 ms, while not stopped.
class MovieLabel : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kFrames = 12;
    static constexpr int kIntervalMs = 60;

    explicit MovieLabel(QWidget* parent = nullptr);
    ~MovieLabel() override;

    void setStopped(bool stopped) { m_stopped = stopped; }
    bool isStopped() const { return m_stopped; }
    int frame() const { return m_frame; }
    int shownFrame() const { return m_shown; }
    // The application-wide pixmap-cache key of a frame; namespaced so that no other user of
    // the cache (profile pictures keyed by user id, for one) meets these entries.
    static QString frameKey(int frame);
    void step();

private:
    QTimer* m_timer;
    int m_frame = 0;
    int m_shown = 0;
    bool m_stopped = false;
};

} // namespace MessengerUI
} // namespace HV
