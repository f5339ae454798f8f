// The terms of a game in RTF as the install wizard shows them, read into a text document.
#include "fuzzsupport.h"

#include "client/gameinstall/rtf/rtfreader.h"
#include "client/gameinstall/rtf/textdocumentrtfoutput.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader takes a file, as the wizard hands it the downloaded terms.
    static QTemporaryDir folder;
    const QString path = folder.filePath("terms.rtf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(fuzz::bytes(data, size));
    file.close();
    QTextDocument document;
    RtfReader::TextDocumentRtfOutput output(&document);
    RtfReader::Reader reader;
    if (reader.openFile(path))
        reader.parseInto(&output);
    return 0;
}
