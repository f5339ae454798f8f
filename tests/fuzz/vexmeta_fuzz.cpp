// The engine's documents from the patch API: a version's meta (file records), the patch list
// and the live-version answer. The first byte picks the reader, the rest is the document.
#include "fuzzsupport.h"

#include "vex/lastliveinfoparser.h"
#include "vex/metaparser.h"
#include "vex/patchlistparser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string document(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: LibVex::MetaParser().LoadText(document); break;
    case 1: LibVex::PatchListParser().LoadText(document); break;
    default: LibVex::LastLiveInfoParser().LoadText(document); break;
    }
    return 0;
}
