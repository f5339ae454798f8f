#include "rtfdestination.h"

namespace RtfReader {

Destination::Destination(Reader* reader, AbstractRtfOutput* output, const QString& name)
    : m_reader(reader)
    , m_output(output)
    , m_name(name)
{
}

Destination::~Destination() = default;

void Destination::onControlWord(const QString&, bool, int) {}
void Destination::onText(const QString&) {}
void Destination::onLeave() {}

} // namespace RtfReader
