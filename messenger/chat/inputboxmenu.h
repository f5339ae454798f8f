#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QStringList>

#include <utility>
#include <vector>

class QWidget;

// The input box's right-click menu: copy and paste as a member expects them, the short
// messages (the macro popup) and their editor.
class InputBoxMenu
{
    Q_DECLARE_TR_FUNCTIONS(InputBoxMenu)

public:
    enum Choice { Nothing, Copy, Paste, ShortMessages, EditShortMessages };

    struct State
    {
        bool hasText = false;
        bool canPaste = false;
        bool hasShortMessages = false;
    };

    // The entries in order with whether each can be chosen ("-" a separator).
    static std::vector<std::pair<QString, bool>> entries(const State& state);
    static Choice choiceOf(int entry);
    static Choice exec(QWidget* parent, const QPoint& globalPos, const State& state);
};
