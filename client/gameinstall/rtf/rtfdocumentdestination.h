#pragma once

#include "rtfdestination.h"

namespace RtfReader {

// The document's own text: control words become formatting calls on the output, text is
// written, and the characters that stand in for a Unicode escape are dropped.
class DocumentDestination : public Destination
{
public:
    DocumentDestination(Reader* reader, AbstractRtfOutput* output, const QString& name);

    void onControlWord(const QString& name, bool hasValue, int value) override;
    void onText(const QString& text) override;

private:
    int m_pendingSkip = 0;
    int m_skipCount = 1;
};

} // namespace RtfReader
