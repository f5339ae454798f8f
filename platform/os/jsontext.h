#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

// Reads JSON that came from outside: a reply, a file another program may have written.
//
// Qt 5.15's parser loses the memory of an object or array whose name comes again later in the
// same object ({"a":{...},"a":1}); such a document, parsed once per reply or per read of a
// file, makes the process grow without bound. It is refused here as malformed before Qt
// parses it. Every other document reads as QJsonDocument::fromJson reads it.
class JsonText
{
public:
    static QJsonDocument read(const QByteArray& text, QJsonParseError* error = nullptr);

    // The offset of the name that repeats an object's or array's name in the same object,
    // or -1 when there is none (malformed text is left for the parser to report).
    static int repeatedContainerName(const QByteArray& text);
};
