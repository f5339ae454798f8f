#include "privaterun.h"

#include "killbed.h"
#include "updaterbed.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <csignal>

namespace updatertest {

namespace {

const QByteArray kMarker = "the machine's /tmp\n";

// Run by bash in the new namespace: $1 test folder, $2 program path, $3 hide /proc, $4 current
// folder, then the program's arguments. The test folder is carried over the new /tmp through
// a descriptor opened before (mount must not look the path up again), and "/" goes read-only
// after that, so the carried folder stays writable.
const char kScript[] = R"(set -e
root=$1 program=$2 hide=$3 cwd=$4; shift 4
exec 3<"$root"
mount -t tmpfs tmpfs /tmp
mkdir -p "$root"
mount -c --bind /proc/self/fd/3 "$root"
exec 3<&-
mount -o remount,bind,ro /
printf "the machine's /tmp\n" > /tmp/marker
sleep 600 & echo "sentinel $!" >&2
cd "$cwd"
if [ ! -x /usr/bin/python3 ]; then echo "no python3 to start the program through a descriptor" >&2; exit 77; fi
if [ "$hide" = 1 ]; then mount -t tmpfs tmpfs /proc; fi
echo "namespace ready" >&2
exec /usr/bin/python3 -c 'import os, sys
path = sys.argv[1]
fd = os.open(path, os.O_RDONLY)
os.rename(path + ".new", path)
os.execve(fd, [path] + sys.argv[2:], dict(os.environ))' "$program" "$@"
)";

// Where a program of the folder may hold descriptors: its folder, the test's own files (the
// registry, the runtime and config folders, the platform's keys), the system's files and the
// build's libraries, which the dynamic linker and the module loader open while they map them
// (an installed program's are in ../lib beside its folder likewise).
bool allowed(const QString& target, const QString& root, const QString& folder)
{
    if (!target.startsWith('/') || target.startsWith("/memfd:"))
        return true; // sockets, pipes, anonymous inodes
    if (target.startsWith(folder) || target.startsWith(quarn::test::buildDir() + "/lib/"))
        return true;
    for (const char* system : {"/usr/", "/lib", "/etc/", "/proc/", "/sys/", "/dev/", "/var/", "/run/"}) {
        if (target.startsWith(system))
            return true;
    }
    const QString ownFiles = root + '/';
    return target.startsWith(ownFiles) && !target.startsWith(ownFiles + "tmp") && !target.startsWith(ownFiles + "elsewhere");
}

} // namespace

PrivateRun::PrivateRun(const QString& testRoot, const QString& folder, const Options& options)
    : m_root(testRoot)
    , m_folder(folder)
{
    m_process.setReadChannel(QProcess::StandardError);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    QStringList arguments = {"-m", "--propagation", "private", "bash", "-c", kScript, "bash", testRoot,
                             folder + options.program, options.hideProc ? "1" : "0", options.currentFolder};
    m_process.start("unshare", arguments + options.arguments);
    if (!m_process.waitForStarted(10000)) {
        m_why = "unshare does not start";
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (!m_output.contains("namespace ready") && clock.elapsed() < 20000) {
        if (!m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning)
            break;
        m_output += m_process.readAllStandardError();
    }
    const int at = m_output.indexOf("sentinel ");
    if (at >= 0)
        m_sentinel = m_output.mid(at + 9, m_output.indexOf('\n', at) - at - 9).toLongLong();
    m_started = m_output.contains("namespace ready");
    if (!m_started)
        m_why = "no private mount namespace here: " + QString::fromLocal8Bit(m_output);
}

PrivateRun::~PrivateRun() { stopAll(); }

QList<qint64> PrivateRun::watched() const
{
    // The programs of the folder: the started one once it is past the shell and python, and
    // whatever of the folder it starts in turn.
    return processesFrom(m_folder);
}

QString PrivateRun::outsideDescriptor(qint64 pid) const
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds + '/' + fd);
        if (!target.isEmpty() && !allowed(target, m_root, m_folder))
            return QStringLiteral("process %1 holds %2").arg(pid).arg(target);
    }
    return QString();
}

QString PrivateRun::watch(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        for (const qint64 pid : watched()) {
            const QString outside = outsideDescriptor(pid);
            if (!outside.isEmpty()) {
                stopAll();
                return outside;
            }
        }
        m_output += m_process.readAllStandardError();
        if (done() || (!running() && processesFrom(m_folder).isEmpty()))
            return QString();
        m_process.waitForFinished(2);
    }
    return QString();
}

QByteArray PrivateRun::output()
{
    m_output += m_process.readAllStandardError();
    return m_output;
}

bool PrivateRun::privateTmpUntouched() const
{
    return m_sentinel > 0 && contentOf(QStringLiteral("/proc/%1/root/tmp/marker").arg(m_sentinel)) == kMarker;
}

void PrivateRun::stopAll()
{
    for (int round = 0; round < 3; ++round) {
        for (const qint64 pid : watched())
            ::kill(pid_t(pid), SIGKILL);
    }
    if (running())
        m_process.kill();
    m_process.waitForFinished(10000);
    if (m_sentinel > 0)
        ::kill(pid_t(m_sentinel), SIGKILL);
    m_sentinel = 0;
    waitUntil([&] { return processesFrom(m_folder).isEmpty(); }, 10000);
}

} // namespace updatertest
