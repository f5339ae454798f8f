// The messenger's resource pack once its seal is off: the archive's directory and every entry
// inflated, as the pack reader does at start; a damaged size must never allocate unchecked.
#include "fuzzsupport.h"

#include "messenger/core/pakreader.h"
#include "messenger/core/ziparchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZipArchive archive;
    if (!archive.open(fuzz::bytes(data, size)))
        return 0;
    for (int i = 0; i < archive.count(); ++i) {
        if (!PakReader::isSafeEntryName(archive.entry(i).name))
            continue;
        QByteArray out;
        archive.extract(i, out);
    }
    return 0;
}
