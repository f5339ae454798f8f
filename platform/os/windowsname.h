#pragma once

#include <QString>

// The system names its programs as Windows files ("hvzu_auto.exe"); here the same program is
// the file without the ".exe" ("hvzu_auto"). Every place that turns such a name into a file
// goes through this one mapping. The extension is matched without regard to case, as Windows
// does; names without it, and a bare ".exe", stay as they are.
QString localProgramName(const QString& windowsName);
