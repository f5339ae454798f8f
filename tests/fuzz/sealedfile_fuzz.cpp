// Files sealed by the client and the messenger that another program may have damaged: a sealed
// JSON document of the messenger (its settings and caches) and the client's sealed texts.
#include "fuzzsupport.h"

#include "messenger/core/cjson.h"
#include "platform/hvencrypt/hvencrypt.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath("sealed.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(fuzz::bytes(data, size));
        file.close();
        CJson document;
        document.load(path);
    }
    std::string plain;
    DecryptAES(std::string(reinterpret_cast<const char*>(data), size), "quarn-fuzz-key", plain);
    return 0;
}
