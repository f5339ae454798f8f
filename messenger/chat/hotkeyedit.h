#pragma once

#include <QLineEdit>

// A field that takes the key combination pressed in it (a modifier and a key, as the input box
// compares them) instead of text; Backspace clears it.
class HotKeyEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
