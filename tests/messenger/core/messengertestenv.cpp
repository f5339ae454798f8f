#include "messengertestenv.h"

#include "messenger/core/pakreader.h"
#include "messenger/core/profileimgcache.h"
#include "messenger/core/programfolder.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/widgets/popupmanager.h"

#include <QFile>

namespace quarn::test {

namespace {

void resetSingletons()
{
    QLocalConfig::Destroy();
    ProfileImgCache::Destroy();
    PopUpManager::Destroy();
}

} // namespace

MessengerTestEnv::MessengerTestEnv(bool withPack)
{
    resetSingletons();
    ProgramFolder::set(m_env.programDir());
    m_env.setEnv("HVZU_SETTINGS_FILE", (m_env.root() + "/hvzu_settings.ini").toLocal8Bit());
    if (withPack)
        QFile::copy(builtPack(), m_env.programDir() + "/resource.pak");
    PakReader::Instance()->initFrom(m_env.programDir() + "/missing.pak");  // starts unloaded
}

MessengerTestEnv::~MessengerTestEnv()
{
    resetSingletons();
    ProgramFolder::set(QString());
}

QString MessengerTestEnv::builtPack() { return binDir() + "/resource.pak"; }

QString MessengerTestEnv::writeFile(const QString& relative, const QByteArray& content) const
{
    return m_env.writeFile("program/" + relative, content);
}

void MessengerTestEnv::setSettings(const QByteArray& messengerLines)
{
    m_env.writeFile("hvzu_settings.ini", "[messenger]\n" + messengerLines);
}

} // namespace quarn::test
