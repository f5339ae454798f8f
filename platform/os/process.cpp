#include "process.h"

#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kPipeCapacity = 4096;

// Both ends of a pipe, closed when it goes.
struct Pipe
{
    int ends[2] = {-1, -1};
    Pipe()
    {
        if (::pipe2(ends, O_CLOEXEC) != 0)
            ends[0] = ends[1] = -1;
    }
    ~Pipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool isOpen() const { return ends[0] >= 0 && ends[1] >= 0; }
    void closeEnd(int end)
    {
        if (ends[end] >= 0)
            ::close(ends[end]);
        ends[end] = -1;
    }
};

bool writeAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

bool Process::startDetached(const QString& program, const QStringList& arguments,
                            const QString& workingDirectory)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingDirectory);
}

bool Process::startDetachedWithInput(const QString& program, const QStringList& arguments,
                                     const QString& workingDirectory, const QByteArray& input, qint64* pid)
{
    // A pipe's buffer holds far more than this, so the whole input is in before the program
    // starts and nothing here waits on it.
    if (program.isEmpty() || input.size() > kPipeCapacity)
        return false;
    Pipe pipe;
    if (!pipe.isOpen() || !writeAll(pipe.ends[1], input))
        return false;
    pipe.closeEnd(1);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    // The starter opens the input in this process before it forks, so the name of our own end
    // of the pipe reaches the program as its standard input.
    process.setStandardInputFile(QStringLiteral("/proc/self/fd/%1").arg(pipe.ends[0]));
    return process.startDetached(pid);
}
