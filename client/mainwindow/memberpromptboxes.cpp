#include "memberpromptboxes.h"

#include "client/core/soundconstants.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/widgets/onenoticeofakind.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/audio/soundeffect.h"

#include <QApplication>
#include <QDesktopServices>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

QWidget* mainWindow()
{
    return qobject_cast<QWidget*>(CommandFacade::Instance().mainWindowTarget());
}

struct Button
{
    int id;
    QString text;
};

// On the heap and watched, never on the stack: while the box waits, a push (a kick, a
// sign-out) may take the main window and with it every child. A box gone that way answers 0.
int ask(const QString& title, const QString& text, const QList<Button>& buttons)
{
    const QPointer<QZupopupBox> box = new QZupopupBox(title, text, mainWindow(), true);
    for (const Button& button : buttons)
        box->addButton(button.id, button.text);
    box->setDefaultButton(buttons.first().text);
    const int answer = box->exec();
    if (!box)
        return 0;
    box->deleteLater();
    return answer;
}

} // namespace

void MemberPromptBoxes::tellGameRunning()
{
    const OneNoticeOfAKind notice(QStringLiteral("game running"));
    if (!notice.isFirst())
        return;
    ask(QObject::tr("Delete game"),
        QObject::tr("The game is running. Please try again after you exit the game completely."),
        {{1, QObject::tr("Yes")}});
}

bool MemberPromptBoxes::confirmGameDelete()
{
    return ask(QObject::tr("Delete game"), QObject::tr("Do you want to delete game?"),
               {{1, QObject::tr("Yes")}, {0, QObject::tr("No")}}) == 1;
}

void MemberPromptBoxes::alertWindow()
{
    if (QWidget* window = mainWindow())
        QApplication::alert(window, 0);
}

void MemberPromptBoxes::playNoticeSound()
{
    playSoundEffect(Sound::kReceiveNotice, 0.5);
}

void MemberPromptBoxes::openInBrowser(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}
