#pragma once

#include <QString>

// Whether a runtime that a game names is installed, and where its setup can be downloaded.
// The answers come from the machine keys of the registry and the system folder.
class PreinstallDetector
{
public:
    PreinstallDetector() = default;
    virtual ~PreinstallDetector() = default;

    bool isDirectXInstalled(const QString& required) const;
    bool isVcRedistInstalled(const QString& name) const;
    bool isDotNetInstalled(const QString& name) const;
    bool systemFileExists(const QString& fileName) const;

    QString directXSetupUrl(const QString& name) const;
    QString vcRedistSetupUrl(const QString& name) const;
    QString dotNetSetupUrl(const QString& name) const;

    // The release name of a DirectX "Version" value; empty when the table does not know it.
    static QString directXRelease(const QString& version);
};
