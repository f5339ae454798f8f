#pragma once

#include "shadowwidget.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <vector>

class AdvancePushButton;
class QLabel;
class QPushButton;

// The client's message box: a title, a message and a row of buttons with ids; exec() returns
// the id of the clicked button (0 also for the close button and Escape).
//
// The title is always plain text. The message is plain text unless a caller that composes
// its own markup asks for Qt::RichText with setMessageFormat; such a caller escapes every part
// that came from the server or another user (QString::toHtmlEscaped).
class QZupopupBox : public ShadowWidget
{
    Q_OBJECT

public:
    // Lets tests answer boxes without a modal loop. While one exists, exec() records the box
    // and returns the next queued answer (0, as if closed, when none is queued) through the
    // same result rules as a click. Without one exec() is the real modal run.
    class TestScript
    {
    public:
        struct Button
        {
            int id;
            QString text;
            bool accent;
        };
        struct Shown
        {
            QString title;
            QString message;
            bool warning;
            QList<Button> buttons;
            QSize size;
        };

        TestScript();
        ~TestScript();
        TestScript(const TestScript&) = delete;
        TestScript& operator=(const TestScript&) = delete;

        // An answer that lets the box run for real (its own event loop, keys and clicks), for
        // tests that answer it as a member would.
        static constexpr int kShowForReal = -1000;

        static bool installed();
        static void push(int answerId);
        static QList<Shown> shown();
        static void clear();
    };

    QZupopupBox(const QString& title, const QString& message, QWidget* parent = nullptr, bool warning = false);
    ~QZupopupBox() override;

    void addButton(int id, const QString& text, const QString& url = QString());
    void setDefaultButton(const QString& text);
    void setMessageFormat(Qt::TextFormat format);

    virtual void adjustPopupSize();

    int exec() override;

    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }
    AdvancePushButton* closeButton() const { return m_close; }
    const std::vector<QPushButton*>& buttons() const { return m_buttons; }
    int screenIndex() const { return m_screenIndex; }

public slots:
    void onClickedExit();
    void onClickedbutton(int nType);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    static int measuredHeight(const QLabel* label, int width, int height);
    bool hasBothTexts() const;

private:
    void layoutButtons();
    int scriptedExec();

    QLabel* m_title;
    QLabel* m_message;
    AdvancePushButton* m_close;
    QPoint m_dragOffset;
    bool m_dragging = false;
    std::vector<QPushButton*> m_buttons;
    int m_screenIndex = 0;
    bool m_warning;
};
