#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// One toast: a borderless notice that rises from the bottom right corner of the primary
// screen's work area while fading in, rests, then slides down and fades out. It never takes
// the focus. Its title and text are painted as plain text.
class QNotify : public QWidget
{
    Q_OBJECT

public:
    QNotify(QWidget* parent, int index);
    ~QNotify() override;

    void startNotify(const QString& title, const QString& text, int msec);

    int index() const { return m_index; }
    QString title() const { return m_title; }
    QString text() const { return m_text; }
    int restingY() const { return m_restingY; }
    int lowerY() const { return m_lowerY; }
    bool isEntering() const { return m_slidingIn; }

    static constexpr int kMoveMs = 500;
    static const char* const kBackground;

signals:
    void signal_close(int index);
    void signal_clicked(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onFinished();
    void onFinishedOpacity();

private:
    void startExit();

    QPropertyAnimation* m_geometry;
    QGraphicsOpacityEffect* m_opacityEffect;
    QPropertyAnimation* m_opacity;
    int m_x = 0;
    int m_base = 0;
    int m_width = 0;
    int m_height = 0;
    int m_restingY = 0;
    int m_lowerY = 0;
    bool m_slidingIn = false;
    bool m_fadingIn = false;
    QString m_text;
    int m_restMs = 0;
    int m_index;
    QPixmap m_background;
    QString m_title;
    int m_clickValue = 0;
};
