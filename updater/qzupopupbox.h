#pragma once

#include "shadowwidget.h"
#include "windowdrag.h"

#include <QList>
#include <QString>

class QLabel;
class QPushButton;

// The updater's message box: a title, a message and a row of buttons on a white shadowed
// panel. exec() returns 0 for the close button and the id of a clicked button otherwise.
class QZupopupBox : public ShadowWidget
{
    Q_OBJECT

public:
    QZupopupBox(const QString& title, const QString& message, QWidget* parent = nullptr);

    // Adds a button to the row; a non-empty address is opened in the desktop's browser at once.
    void addButton(int id, const QString& text, const QString& address = QString());
    // Gives the accent look to every added button whose text is exactly text.
    void setDefaultButton(const QString& text);

    QList<QPushButton*> buttons() const { return m_buttons; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }

    void layoutContent(const QRect& rect) override;

public slots:
    void onClickedExit();
    void onClickedbutton(int nType);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitToTexts();
    void layOutButtons();

    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_close = nullptr;
    QList<QPushButton*> m_buttons;
    WindowDrag m_drag;
};
