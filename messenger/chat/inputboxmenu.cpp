#include "inputboxmenu.h"

#include "messenger/widgets/css.h"

#include <QMenu>

namespace {

const InputBoxMenu::Choice kOrder[] = {InputBoxMenu::Copy, InputBoxMenu::Paste, InputBoxMenu::Nothing,
                                       InputBoxMenu::ShortMessages, InputBoxMenu::EditShortMessages};

} // namespace

std::vector<std::pair<QString, bool>> InputBoxMenu::entries(const State& state)
{
    return {{tr("Copy"), state.hasText},
            {tr("Paste"), state.canPaste},
            {QStringLiteral("-"), false},
            {tr("Short messages"), state.hasShortMessages},
            {tr("Edit short messages..."), true}};
}

InputBoxMenu::Choice InputBoxMenu::choiceOf(int entry)
{
    return entry >= 0 && entry < int(std::size(kOrder)) ? kOrder[entry] : Nothing;
}

InputBoxMenu::Choice InputBoxMenu::exec(QWidget* parent, const QPoint& globalPos, const State& state)
{
    QMenu menu(parent);
    menu.setStyleSheet(HV::MessengerUI::CSS::Instance()->getMenuStyle("chat_menu"));
    int index = 0;
    for (const auto& [text, enabled] : entries(state)) {
        if (text == QLatin1String("-")) {
            menu.addSeparator();
        } else {
            QAction* action = menu.addAction(text);
            action->setEnabled(enabled);
            action->setData(index);
        }
        ++index;
    }
    const QAction* chosen = menu.exec(globalPos);
    return chosen ? choiceOf(chosen->data().toInt()) : Nothing;
}
