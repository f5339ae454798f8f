#pragma once

#include "tempenv.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace quarn::test {

// The desktop's page opener ("xdg-open") as a stand-in first on the PATH: each call appends its
// arguments as one line to a file, and while held it keeps running (at most 30 s), so that a
// test can look at the machine while the opener runs. Never the real browser.
class StandInOpener
{
public:
    explicit StandInOpener(TempEnv& env)
        : m_dir(env.root() + "/opener")
    {
        QDir().mkpath(m_dir);
        const QString script = env.writeFile("opener/xdg-open",
                                             "#!/bin/sh\n"
                                             "dir=$(dirname \"$0\")\n"
                                             "printf '%s\\n' \"$*\" >> \"$dir/calls\"\n"
                                             "i=0\n"
                                             "while [ -e \"$dir/hold\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.setEnv("PATH", (m_dir + ':' + qEnvironmentVariable("PATH")).toLocal8Bit());
    }

    void hold() const { QFile(m_dir + "/hold").open(QIODevice::WriteOnly); }
    void release() const { QFile::remove(m_dir + "/hold"); }

    // The arguments of each call so far.
    QStringList calls() const
    {
        QFile file(m_dir + "/calls");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QString m_dir;
};

// The command lines of every process of the machine that hold the text.
inline QStringList commandLinesHolding(const QByteArray& text)
{
    QStringList found;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file("/proc/" + pid + "/cmdline");
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray line = file.readAll();
        if (line.contains(text))
            found << pid + ": " + QString::fromLocal8Bit(line.replace('\0', ' '));
    }
    return found;
}

} // namespace quarn::test
