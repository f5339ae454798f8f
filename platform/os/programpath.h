#pragma once

#include <QString>

// Where the running program lives, from the kernel's link of the process (ProgramFile), for
// Qt code. The answer is read once, at the first question (the programs ask at the start of
// main()), and kept for the run: an update that renames a new program over this one, or moves
// its file, cannot change it halfway.
class ProgramPath
{
public:
    // What a link text of /proc/<pid>/exe tells of its program. Once the program's name has been
    // removed, or now belongs to another file (an update renamed a new program over it), the
    // kernel appends " (deleted)"; the folder is still the program's own. Every field is empty
    // when the text names no absolute path in an existing folder.
    struct Place
    {
        QString filePath; // the program's path; the file there may since be a newer one, or none
        QString folder;   // absolute, with a trailing "/"
        QString baseName; // the file name without its last extension

        bool known() const { return !folder.isEmpty(); }
    };
    static Place fromLinkText(const QString& linkText);

    // The running program's place as read at the first question; empty when the kernel named
    // no folder then (no /proc, or the folder was gone).
    static const Place& running();
    static QString filePath() { return running().filePath; }
    static QString folder() { return running().folder; }
    static QString baseName() { return running().baseName; }
};
