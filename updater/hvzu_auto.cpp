#include "hvzu_auto.h"

#include "autoupdatedialog.h"
#include "finishplan.h"
#include "qzupopupbox.h"
#include "updateendpoints.h"
#include "updaterfiles.h"
#include "updaterfolder.h"

#include "platform/os/cregistry.h"
#include "platform/os/process.h"
#include "platform/os/programpath.h"
#include "platform/os/windowsname.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>

namespace {

bool readFailureMark()
{
    CRegistry key;
    QString mark;
    const bool marked = key.openKey(HKEY_CURRENT_USER, UpdaterFiles::kRegistryKey)
                        && key.queryStringValue(UpdaterFiles::kFailureValue, mark) && mark == QLatin1String("1");
    key.closeKey();
    return marked;
}

// The key is made when an installation never wrote it, so the client's own check finds the
// version it now has.
void writeRegistry(const FinishPlan& plan)
{
    if (!plan.recordVersion && !plan.markFailure)
        return;
    CRegistry key;
    if (!key.createKey(HKEY_CURRENT_USER, UpdaterFiles::kRegistryKey))
        return;
    if (plan.recordVersion)
        key.setValue(UpdaterFiles::kVersionValue, QString::number(*plan.recordVersion));
    if (plan.markFailure) {
        if (*plan.markFailure)
            key.setValue(UpdaterFiles::kFailureValue, QStringLiteral("1"));
        else
            key.deleteValue(UpdaterFiles::kFailureValue);
    }
    key.closeKey();
}

} // namespace

hvzu_auto::Settings hvzu_auto::Settings::forThisProcess(const QStringList& arguments)
{
    Settings settings;
    // The kernel's answer alone: Qt's own look-up and the current folder are no program folder.
    settings.programFolder = ProgramPath::folder();
    settings.clientArguments = arguments;
    const UpdateEndpoints endpoints = UpdateEndpoints::fromEnvironment();
    settings.endpoints = PatchThread::Endpoints{endpoints.patchApiBase, endpoints.downloadBase};
    return settings;
}

hvzu_auto::hvzu_auto(Settings settings, QWidget* parent)
    : QMainWindow(parent)
    , m_settings(std::move(settings))
{
    const UpdaterFolder::Verdict verdict = UpdaterFolder::judge(m_settings.programFolder);
    if (verdict != UpdaterFolder::Verdict::Own) {
        refuse(UpdaterFolder::why(verdict, m_settings.programFolder));
        return;
    }
    m_dialog = std::make_unique<AutoUpdateDialog>();
    m_dialog->show();

    m_worker = std::make_unique<PatchThread>(m_settings.endpoints);
    connect(m_worker.get(), &QThread::finished, this, &hvzu_auto::finishPatch);
    connect(m_worker.get(), &PatchThread::signalGUI, this, &hvzu_auto::setTextUpdateSlot);
    connect(m_worker.get(), &QThread::started, this, &hvzu_auto::showUpdateDialog);

    // What the engine left of the updater program it replaced in the run before. While a run
    // is going or a killed one is unsettled (its work folder is there) it may be the copy the
    // engine's undo brings back, so then it stays until the run has ended.
    if (!QFileInfo::exists(m_settings.programFolder + UpdaterFiles::kWorkFolder))
        removeOldSelf();

    startPatch(m_settings.programFolder, UpdaterFiles::kClientService, installedVersion());
}

// The worker goes first: it stops a run still going before the dialog it reports to.
hvzu_auto::~hvzu_auto()
{
    m_worker.reset();
    m_dialog.reset();
}

int hvzu_auto::installedVersion()
{
    CRegistry key;
    QString text = QStringLiteral("0");
    if (key.openKey(HKEY_CURRENT_USER, UpdaterFiles::kRegistryKey) && !key.queryStringValue(UpdaterFiles::kVersionValue, text))
        text = QStringLiteral("0");
    key.closeKey();
    bool number = false;
    const int version = text.toInt(&number, 10);
    return number ? version : 0;
}

void hvzu_auto::startPatch(const QString& programFolder, const QString& serviceNumber, int installedVersion)
{
    if (m_worker)
        m_worker->startPatch(programFolder, serviceNumber, installedVersion);
}

void hvzu_auto::setTextUpdateSlot(int progress)
{
    if (m_dialog)
        m_dialog->progressBar()->setValue(progress);
}

void hvzu_auto::showUpdateDialog()
{
    if (m_dialog)
        return;
    m_dialog = std::make_unique<AutoUpdateDialog>();
    m_dialog->show();
}

void hvzu_auto::finishPatch()
{
    if (!m_worker)
        return;
    const int result = m_worker->result();
    const FinishPlan plan = FinishPlan::forResult(result, readFailureMark());
    writeRegistry(plan);
    if (plan.message != FinishPlan::Message::None)
        qWarning("hvzu_auto   the update failed (%d)", result);
    else if (result == PatchThread::kAnotherRun)
        qWarning("hvzu_auto   another update of this folder is running; it starts the client");
    if (!plan.restartSelf && result != PatchThread::kAnotherRun)
        removeOldSelf();
    showFailure(plan.message);

    for (const QString& folder : UpdaterFolder::workFolders(m_settings.programFolder))
        removeFolder(folder, true);
    m_worker.reset();
    if (plan.startClient && !plan.restartSelf)
        StartClient();
    if (m_dialog) {
        m_dialog->close();
        m_dialog.reset();
    }
    m_endCode = plan.restartSelf ? kRestartCode : 0;
    if (m_settings.endLoop)
        m_settings.endLoop(*m_endCode);
    else
        QCoreApplication::exit(*m_endCode);
}

void hvzu_auto::refuse(const QString& why)
{
    qWarning("hvzu_auto   %s: nothing is updated", qUtf8Printable(why));
    m_endCode = kRefusedCode;
    // The event loop that is to end may not run yet.
    QTimer::singleShot(0, this, [this] {
        if (m_settings.endLoop)
            m_settings.endLoop(kRefusedCode);
        else
            QCoreApplication::exit(kRefusedCode);
    });
}

bool hvzu_auto::swapUnsettled() const
{
    return QFileInfo::exists(m_settings.programFolder + UpdaterFiles::kSwapJournal);
}

void hvzu_auto::removeOldSelf()
{
    if (!swapUnsettled())
        QFile::remove(m_settings.programFolder + localProgramName(UpdaterFiles::kOldSelfProgram));
}

void hvzu_auto::showFailure(FinishPlan::Message message)
{
    using Message = FinishPlan::Message;
    static const struct
    {
        Message message;
        const char* title;
        const char* text;
    } kTexts[] = {
        {Message::NetworkError, QT_TRANSLATE_NOOP("hvzu_auto", "Network Error"),
         QT_TRANSLATE_NOOP("hvzu_auto", "Failed to connect. Check the network connection.")},
        {Message::PublicationRefused, QT_TRANSLATE_NOOP("hvzu_auto", "QUARN"),
         QT_TRANSLATE_NOOP("hvzu_auto",
                           "The update could not be verified, so it was not installed. Please try again later.")},
        {Message::DiskFull, QT_TRANSLATE_NOOP("hvzu_auto", "QUARN"),
         QT_TRANSLATE_NOOP("hvzu_auto", "There is not enough free space on the disk for the update. Free up some "
                                        "space and try again.")},
        {Message::UpdateError, QT_TRANSLATE_NOOP("hvzu_auto", "QUARN"),
         QT_TRANSLATE_NOOP("hvzu_auto", "An error occurred while updating.")},
    };
    for (const auto& row : kTexts) {
        if (row.message == message)
            showFailure(tr(row.title), tr(row.text));
    }
}

void hvzu_auto::showFailure(const QString& title, const QString& text)
{
    QZupopupBox box(title, text);
    box.addButton(1, tr("Ok"));
    box.setDefaultButton(tr("Ok"));
    box.exec();
}

bool hvzu_auto::removeFolder(const QString& path, bool removeSelf)
{
    QDir folder(path);
    // What a link leads to is not the updater's.
    if (!folder.exists() || QFileInfo(path).isSymLink())
        return false;
    for (const QString& file : folder.entryList(QDir::Files | QDir::NoDotAndDotDot))
        folder.remove(file);
    for (const QString& sub : folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        QDir(folder.filePath(sub)).removeRecursively();
    // A link to a folder is removed as a link; what it points at is not the updater's.
    for (const QFileInfo& link : folder.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System)) {
        if (link.isSymLink())
            QFile::remove(link.filePath());
    }
    if (removeSelf)
        folder.rmdir(folder.absolutePath());
    return true;
}

void hvzu_auto::StartClient()
{
    // An argument list, never a command text: a quote inside an argument (a platform URL from
    // a web page) stays inside that argument and cannot add switches.
    Process::startDetached(m_settings.programFolder + UpdaterFiles::kClientProgram, m_settings.clientArguments,
                           m_settings.programFolder);
}
