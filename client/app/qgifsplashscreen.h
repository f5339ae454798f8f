#pragma once

#include <QColor>
#include <QSplashScreen>

#include <memory>

class QMovie;

// The animated splash screen shown between a successful sign-in and the main window: the
// frames of an animation with a status text whose trailing dots grow with it.
class QGifSplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    explicit QGifSplashScreen(QWidget* parent = nullptr);
    ~QGifSplashScreen() override;

    // Shows the first frame of the animation at path and starts it.
    void setGif(const QString& path);

    int frameCounter() const { return m_frameCounter; }
    QColor messageColor() const { return m_messageColor; }

    // The message as drawn for a counter: one to three dots appended.
    static QString decoratedMessage(const QString& message, int frameCounter);
    // Left edge of the message: centred in the width, and left of 0 when the text is wider.
    static int messageLeft(int widgetWidth, int textWidth);

public slots:
    void showMessage(const QString& message, const QColor& color);
    void showMessage(const QString& message);

private slots:
    void frameUpdate();

protected:
    void drawContents(QPainter* painter) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_messageColor;
    int m_frameCounter = 0;
    // Owned here: the animation ends with the screen.
    std::unique_ptr<QMovie> m_movie;
};
