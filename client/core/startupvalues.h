#pragma once

#include "commandline.h"

#include <QString>

// The values fixed during start-up, before the application object exists: main() makes the one
// object of the run and the start-up wiring hands it, or the part each needs, to the objects
// that read it, so a test builds its own. They are written on the GUI thread only: the command
// line fills most of them once; the few later writers are named beside each value (here and in
// commandline.h).
struct StartupValues : CommandLineValues
{
    // The command line's values (commandline.h), then:
    QString appDir;            // program folder, absolute, with a trailing "/"; empty when unknown
    QString appName;           // program file name without its last extension
    QString dataDir;           // data folder with a trailing "/"; set by openTextLog
    bool webLoginFlag = false; // the session rests on sign-in data handed over by a game
};

// The program folder and name of the running program, then the values its command line gives.
StartupValues readStartupValues(int argc, char** argv);

// Fixed for the life of the process.
extern const QString environmentName; // always "env_live"
extern const QString nameSuffix;      // "%1" of the per-installation names; empty
extern const QString schemeName;      // "hvzu", the platform URL scheme word
extern const QString registryRoot;    // "SOFTWARE\\HVZU" with the suffix
