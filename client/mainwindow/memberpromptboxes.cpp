#include "memberpromptboxes.h"

#include "client/core/soundconstants.h"
#include "client/gameinstall/commandfacade.h"
#include "client/widgets/onenoticeofakind.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/audio/soundeffect.h"

#include <QApplication>
#include <QDesktopServices>
#include <QWidget>

namespace {

QWidget* mainWindow()
{
    return qobject_cast<QWidget*>(CommandFacade::Instance().mainWindowTarget());
}

} // namespace

void MemberPromptBoxes::tellGameRunning()
{
    const OneNoticeOfAKind notice(QStringLiteral("game running"));
    if (!notice.isFirst())
        return;
    QZupopupBox box(QObject::tr("Delete game"),
                    QObject::tr("The game is running. Please try again after you exit the game completely."),
                    mainWindow(), true);
    box.addButton(1, QObject::tr("Yes"));
    box.setDefaultButton(QObject::tr("Yes"));
    box.exec();
}

bool MemberPromptBoxes::confirmGameDelete()
{
    QZupopupBox box(QObject::tr("Delete game"), QObject::tr("Do you want to delete game?"), mainWindow(), true);
    box.addButton(1, QObject::tr("Yes"));
    box.addButton(0, QObject::tr("No"));
    box.setDefaultButton(QObject::tr("Yes"));
    return box.exec() == 1;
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
