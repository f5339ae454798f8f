#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace HV {
namespace MessengerUI {

// The panel over the friend list while the messenger connects, waits for maintenance or
// loads: an animation in the middle and a state text below it, over the state's colour.
class LoadingWidget : public QWidget
{
    Q_OBJECT

public:
    enum State { Connecting = 0, Maintenance = 1, Loading = 2 };
    LoadingWidget(QWidget* parent, const QString& imageName);
    ~LoadingWidget() override;

    void setState(int state);
    QString text() const { return m_text; }
    QColor background() const { return m_background; }
    QLabel* animation() const { return m_animation; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor m_background;
    QLabel* m_animation;
    QString m_text;
    QString m_imageName;
};

} // namespace MessengerUI
} // namespace HV
