#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class ChatDialog;
class QPainter;
class QPushButton;
class QSlider;

// The chat window's chrome: the dark header with the title, the opacity slider, the minimise,
// maximise and close buttons and the menu button, the rounded frame, and "Always on top".
// The window owns it and the widgets; this part styles, places and drives them.
class ChatHeaderPart : public QObject
{
    Q_OBJECT

public:
    struct Widgets {
        QSlider* opacity = nullptr;
        QPushButton* max = nullptr;
        QPushButton* min = nullptr;
        QPushButton* exit = nullptr;
        QPushButton* menu = nullptr;
    };

    ChatHeaderPart(ChatDialog& window, const Widgets& widgets);

    void applyStyles();
    void layout(int width);

    // Slider values 0..80 make the window see-through; 80 is the most, as far as 20 % opacity.
    void changeOpacity(int value);
    void toggleMaximized();
    void setAlwaysOnTop(bool on);
    void toggleAlwaysOnTop();
    bool alwaysOnTop() const;

    // The title of the header (without the people count of a multi-user room).
    QString titleText() const;
    // The frame and the header with its title; the window's title follows the painted one.
    void paint(QPainter& painter);

private:
    void paintTitle(QPainter& painter);
    QString multiRoomTitle() const;

    ChatDialog& m_window;
    Widgets m_widgets;
    QRect m_titleRect{QPoint(15, 21), QPoint(114, 40)};
};
