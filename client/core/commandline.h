#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the client's command line asks for. The switches are compared byte for byte as whole
// arguments; the first element (the program path) is examined like every other.
struct CommandLineValues
{
    QString languageCode;
    bool forceLog = false;
    bool messengerEnabled = true;
    int forceTargetVersion = 0;
    bool testMode = false;
    bool debugMode = false;
    bool autoStart = false;
    bool protocolUrlGiven = false;
    QString protocolUrl;
    QString runGameCode;
    bool gameLoginRequested = false;
};

class CommandLine
{
public:
    // `programFolder` (with its trailing "/") and `programName` locate the language files
    // "<folder><name>_<code>.qm" that "-lang" needs.
    static CommandLineValues parse(const QList<QByteArray>& arguments, const QString& programFolder,
                                   const QString& programName);

    static QList<QByteArray> fromArgv(int argc, char** argv);
};

// Sets the program folder and name of the start-up values from the running program, then the
// values the command line gives.
void parseCommandLine(int argc, char** argv);
