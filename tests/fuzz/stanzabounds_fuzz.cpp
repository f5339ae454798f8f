// The byte-level bounds in front of the XML parser, fed the raw stream as the socket hands it
// over. The verdict and the offending stanzas' spans must not depend on where the reads cut the
// stream: the whole input fed at once and fed in pieces (the first byte sets their size) must
// end with the same ones.
#include "fuzzsupport.h"

#include "platform/messengerlib/stanzabounds.h"

#include <cstdlib>

using HV::Messenger::StanzaBounds;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char* stream = reinterpret_cast<const char*>(data) + 1;
    const qsizetype length = qsizetype(size - 1);
    const qsizetype step = data[0] % 7 + 1;
    // Small bounds, so that every verdict is reached within inputs of a few KB.
    StanzaBounds::Limits limits;
    limits.depth = 6;
    limits.elements = 40;
    limits.bytes = 2048;
    for (const StanzaBounds::Limits& bounds : {StanzaBounds::Limits(), limits}) {
        StanzaBounds whole(bounds);
        whole.feed(stream, length);
        StanzaBounds pieces(bounds);
        for (qsizetype at = 0; at < length; at += step)
            pieces.feed(stream + at, std::min(step, length - at));
        if (whole.verdict() != pieces.verdict() || whole.depth() != pieces.depth())
            std::abort();
        if (whole.cutting() != pieces.cutting() || (whole.cutting() && whole.cutFrom() != pieces.cutFrom()))
            std::abort();
        const std::vector<StanzaBounds::Cut> wholeCuts = whole.takeCuts();
        const std::vector<StanzaBounds::Cut> pieceCuts = pieces.takeCuts();
        if (wholeCuts.size() != pieceCuts.size())
            std::abort();
        for (std::size_t i = 0; i < wholeCuts.size(); ++i) {
            if (wholeCuts[i].from != pieceCuts[i].from || wholeCuts[i].to != pieceCuts[i].to ||
                wholeCuts[i].from >= wholeCuts[i].to || wholeCuts[i].to > length)
                std::abort();
        }
    }
    return 0;
}
