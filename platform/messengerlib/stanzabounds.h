#pragma once

#include <QByteArray>

#include <cstddef>
#include <vector>

namespace HV {
namespace Messenger {

// Reads the raw bytes of an XMPP stream as they arrive and tells when a stanza goes beyond what
// we are willing to hand to an XML parser: too deep, too many elements, too many bytes. It knows
// just enough XML to count tags (quotes, comments, CDATA, processing instructions) and keeps a
// few integers of state, so it costs nothing per byte and cannot itself be driven deep.
// The stream's own element counts as depth 1; a new stream header (after STARTTLS or SASL)
// starts the count again, and the header's own bytes are bounded apart from the stanzas.
// A stanza beyond a bound is not the end of the stream: its bytes are counted on (with no bound)
// until it closes, and the span it took is handed out as a cut, so that the caller can drop it
// and pass on what came before and after. Only what no stanza holds (text between stanzas, the
// header) breaks the stream for good.
class StanzaBounds
{
public:
    struct Limits
    {
        int depth = 32;
        int elements = 65536;
        qint64 bytes = 2 * 1024 * 1024;
    };
    enum class Verdict { Fine, TooDeep, TooManyElements, TooLarge };
    // The bytes [from, to) of the stream were one stanza beyond a bound. Positions count every
    // byte fed since the bounds were made.
    struct Cut
    {
        qint64 from = 0;
        qint64 to = 0;
        Verdict why = Verdict::Fine;
    };

    StanzaBounds() = default;
    explicit StanzaBounds(const Limits& limits) : m_limits(limits) {}

    // Takes the next bytes of the stream; the verdict is the stream's: once a bound is passed
    // outside any stanza it stays. Stanzas beyond a bound become cuts instead.
    Verdict feed(const char* data, qsizetype size);
    Verdict feed(const QByteArray& data) { return feed(data.constData(), data.size()); }
    Verdict verdict() const { return m_verdict; }
    int depth() const { return m_depth; }
    // No stanza nor tag begun: what was fed so far ends at a stanza's end.
    bool betweenStanzas() const { return m_depth <= 1 && m_state == State::Text; }
    qint64 position() const { return m_position; }
    // The offending stanzas that ended since the last call, in stream order.
    std::vector<Cut> takeCuts();
    // Inside an offending stanza that has not ended yet: every byte from cutFrom() on goes.
    bool cutting() const { return m_cutting; }
    qint64 cutFrom() const { return m_cutFrom; }
    Verdict cutWhy() const { return m_cutWhy; }
    static const char* describe(Verdict verdict);
    // What is left of held, the stream's bytes up to position heldEnd, once the cuts (and the
    // unfinished one, when cutting) are taken out. Only bytes from tailFrom on are known to be
    // contiguous in held; a cut that began before it was taken out already.
    static QByteArray withoutCuts(const QByteArray& held, qint64 heldEnd, qint64 tailFrom, const std::vector<Cut>& cuts);

private:
    enum class State { Text, Open, StartName, Attributes, Quoted, EndTag, Skip };

    void step(char c);
    void openElement();
    void closeStartTag(bool empty);
    void closeElement();
    void breach(Verdict verdict);
    void skipUntil(const char* terminator);

    Limits m_limits;
    Verdict m_verdict = Verdict::Fine;
    State m_state = State::Text;
    int m_depth = 0;
    int m_elements = 0;
    qint64 m_bytes = 0;
    qint64 m_position = 0;  // of the byte being read
    qint64 m_tagStart = 0;  // where the tag being read began
    qint64 m_stanzaStart = 0;
    bool m_cutting = false;
    qint64 m_cutFrom = 0;
    Verdict m_cutWhy = Verdict::Fine;
    std::vector<Cut> m_cuts;
    char m_quote = 0;
    char m_last = 0;
    // The first letters of the tag being opened: enough to tell "<stream:stream" and "<!".
    QByteArray m_name;
    const char* m_terminator = nullptr;
    int m_matched = 0;
};

} // namespace Messenger
} // namespace HV
