#include "titlemenuactions.h"

#include "mainwindow.h"
#include "mainwindowsession.h"

#include "client/core/startupvalues.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/settings/configgeneral.h"
#include "client/settings/configstore.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/serviceenvironment.h"
#include "client/widgets/qzupopupbox.h"

#include <QAction>
#include <QJsonObject>
#include <QMenu>
#include <QTimer>

namespace {

QString withSlash(const QString& address)
{
    return address.endsWith(QLatin1Char('/')) ? address : address + QLatin1Char('/');
}

} // namespace

TitleMenuActions::TitleMenuActions(QWidget& window, const StartupValues& startup)
    : QObject(&window)
    , m_window(window)
    , m_startup(startup)
{
}

void TitleMenuActions::onMyInfo()
{
    CommandFacade::Instance().gotoURLSSO(serviceEnvironment().memberInfoUrl);
}

void TitleMenuActions::onMyTimeline()
{
    const QString address = withSlash(serviceEnvironment().webTimelineUrl) + QString::number(MainWindowSession::memberNo())
                            + QStringLiteral("/cards");
    if (!address.isEmpty())
        CommandFacade::Instance().gotoURLSSO(address);
}

void TitleMenuActions::onMyCash()
{
    CommandFacade::Instance().gotoURLSSO(serviceEnvironment().billCashHistoryUrl);
}

void TitleMenuActions::onCashCharge()
{
    if (MainWindowSession::gotoURLSSO(serviceEnvironment().billFillUpUrl))
        RemoteLog::Instance().sendLog(QStringLiteral("menu.cash"), QJsonObject());
}

void TitleMenuActions::onGameHomePage(const QString& gameCode)
{
    if (!gameCode.isEmpty())
        CommandFacade::Instance().gotoGameHome(gameCode);
}

void TitleMenuActions::onGameCardLink(const QString& gameCode, const QString& cardNo)
{
    if (!gameCode.isEmpty())
        CommandFacade::Instance().gotoGameCard(gameCode, cardNo);
}

void TitleMenuActions::onUserRestricted()
{
    MainWindowSession::gotoURLSSO(serviceEnvironment().memberVerifyUrl);
}

void TitleMenuActions::menuSystemSetting()
{
    QTimer::singleShot(0, this, [] {
        if (MainWindowSession::hooks().showConfig)
            MainWindowSession::hooks().showConfig();
    });
}

void TitleMenuActions::onChangeLanguage()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    if (!action->isChecked()) {
        action->setChecked(true);
        return;
    }
    if (const QMenu* menu = qobject_cast<QMenu*>(action->parent())) {
        for (QAction* other : menu->actions())
            other->setChecked(other == action);
    }
    // The menu names each language in its own tongue and carries the code; an action
    // without one is read by its English name.
    const QString text = action->text();
    const QString code = action->data().isValid() ? action->data().toString()
                         : text == QLatin1String("English") ? QStringLiteral("en")
                         : text == QLatin1String("Korean") ? QStringLiteral("ko")
                                                           : QString();
    if (conf::ConfigStore* config = MainWindowSession::hooks().config ? MainWindowSession::hooks().config() : nullptr) {
        config->general()->lang = code;
        config->save(false, m_startup.dataDir);
    }
    QZupopupBox box(QObject::tr("Restart"), MainWindow::tr("Changing language will effect after restart.\nDo you want to proceed?"),
                    &m_window, true);
    box.addButton(1, QObject::tr("Ok"));
    box.setDefaultButton(QObject::tr("Ok"));
    box.addButton(0, QObject::tr("Cancel"));
    if (box.exec() == 1 && MainWindowSession::hooks().changeLanguage) {
        const auto change = MainWindowSession::hooks().changeLanguage;
        QTimer::singleShot(0, this, [change, code] { change(code); });
    }
}
