#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

class QPropertyAnimation;

// One toast: a 250 x 67 frameless window that slides up into its row while fading in, stays
// for its duration, then slides down while fading out. A left click sends it away at once.
class QNotify : public QWidget
{
    Q_OBJECT

public:
    QNotify(QWidget* parent, int slot);
    ~QNotify() override;

    void startNotify(const QPixmap& picture, const QString& message, const QString& title, int clickId,
                     const QPixmap& badge, int duration);
    int slot() const { return m_slot; }
    QRect restingRect() const { return m_resting; }
    QRect hiddenRect() const { return m_hidden; }
    QString elidedTitle() const;

signals:
    void signal_close(int slot);
    void signal_clicked(int clickId);

public slots:
    void onFinished();
    void onFinishedOpacity();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void leave();
    QFont titleFont() const;

    QPropertyAnimation* m_geometry;
    QPropertyAnimation* m_opacity;
    QRect m_resting;
    QRect m_hidden;
    bool m_slidingIn = false;
    bool m_fadingIn = false;
    QString m_message;
    int m_duration = 0;
    int m_slot;
    QPixmap m_picture;
    QPixmap m_badge;
    QString m_title;
    int m_clickId = -1;
};
