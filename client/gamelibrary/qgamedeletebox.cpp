#include "qgamedeletebox.h"

#include "gamedeletion.h"
#include "gamelibrarysource.h"

#include "client/records/gamedata.h"
#include "client/settings/configgeneral.h"
#include "client/settings/configstore.h"
#include "client/settings/configstoresource.h"
#include "client/widgets/advancepushbutton.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

QGameDeleteBox::QGameDeleteBox(const QString& gameCode, QWidget* parent)
    : QZupopupBox(tr("Delete Game"), tr("Please wait until it is deleted."), parent, false)
    , m_gameCode(gameCode)
{
    closeButton()->hide();
    if (const conf::ConfigStore* config = ConfigStoreSource::store())
        m_libraryFolders = config->general()->listPath;
}

void QGameDeleteBox::setLibraryFolders(const QStringList& folders)
{
    m_libraryFolders = folders;
}

int QGameDeleteBox::exec()
{
    // The worker gets its own copy of the plan and hands back only its answer.
    const HvType_Game::GameData* record = GameLibrarySource::record(m_gameCode);
    const QString name = record && record->catalogue() ? record->catalogue()->gameName : QString();
    const GameDeletion::Plan plan = GameDeletion::plan(m_gameCode, m_libraryFolders, name);
    auto done = std::make_shared<bool>(false);
    QThread* worker = QThread::create([plan, done] { *done = GameDeletion::run(plan); });
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    setWindowModality(Qt::ApplicationModal);
    show();
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    delete worker;
    hide();
    if (!*done)
        return 0;
    emit deleted(m_gameCode);
    return 1;
}
