#pragma once

#include <QString>
#include <QStringList>

class QJsonDocument;

// What the updater does before and after its window runs the update.
class UpdaterStartup
{
public:
    // The program's folder ("/" separated, trailing "/") and file name without its extension,
    // from the kernel's view of the running program as read at the start of the run (also
    // after a newer program took over its name); empty when the kernel named no folder.
    static QString applicationFolder();
    static QString applicationBaseName();

    // Reads the client's switches the way the client reads them; nothing the updater does
    // depends on them, they only travel on to the client.
    static void ParseCommandLine(int argc, char** argv);
    // The arguments after the program path, exactly as given.
    static QStringList passedArguments(int argc, char** argv);

    // Reads a JSON file; false (with a warning) for a null document or an unreadable file,
    // and when the text does not parse.
    static bool readConfig(QJsonDocument* document, const QString& path);
    // The language of the client's settings file in the folder ("general"."lang"), else "en".
    static QString settingsLanguage(const QString& folder);

    // True when a client of this user runs already (it holds its single-instance lock).
    static bool clientRunning();
    // Starts the client program of the folder without arguments, so a running client comes
    // to the front.
    static bool activateClient(const QString& folder);
    // Starts the updater program of the folder again, detached, with the same arguments.
    static bool restart(const QString& program, const QStringList& arguments);
};
