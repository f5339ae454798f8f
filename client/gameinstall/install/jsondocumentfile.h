#pragma once

#include <QJsonDocument>
#include <QString>

// Reads the whole file as UTF-8 JSON into the document (which gets the parse result either
// way); true only when it parsed. Warns "json document is not valid." without a document and
// "failed to open source file." when the file cannot be opened.
bool loadJsonDocument(QJsonDocument* document, const QString& path);

// JSON files that the client and the download engine both rewrite.
class JsonDocumentFile
{
public:
    // Writes the document as indented UTF-8 JSON in one step: the text goes to a temporary file
    // beside the target, which then replaces it, so a reader (the engine, another client
    // process) sees the old file or the new one, never a torn one. Makes the folder when
    // missing. False, with the target untouched, when anything fails.
    static bool saveAtomically(const QJsonDocument& document, const QString& path);
};
