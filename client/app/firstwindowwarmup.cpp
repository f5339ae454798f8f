#include "firstwindowwarmup.h"

#include "warmuppriority.h"

#include "client/signin/logindialog.h"
#include "client/widgets/preparedpictures.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImageReader>
#include <QThread>

FirstWindowWarmUp::FirstWindowWarmUp(const QString& family, const QString& picture)
    : m_fonts(QThread::create([family, picture] {
        lowerWarmUpPriority();
        QFontDatabase().families();
        QFontInfo(QFont(family, 10)).family();
        QImageReader(picture).read();
        QFileInfo(picture).lastModified();
    }))
    , m_busAndPictures(QThread::create([] {
        // Before the priority goes down: the bus's own thread, made here, serves the
        // application's thread for the whole run.
        QDBusConnection::sessionBus();
        lowerWarmUpPriority();
        PreparedPictures::prepare(LoginDialog::firstPictures());
    }))
{
    m_fonts->start(QThread::LowPriority);
    m_busAndPictures->start(QThread::LowPriority);
}

FirstWindowWarmUp::~FirstWindowWarmUp()
{
    m_fonts->wait();
    m_busAndPictures->wait();
}
