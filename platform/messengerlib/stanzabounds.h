#pragma once

#include <QByteArray>

#include <cstddef>

namespace HV {
namespace Messenger {

// Reads the raw bytes of an XMPP stream as they arrive and tells when a stanza goes beyond what
// we are willing to hand to an XML parser: too deep, too many elements, too many bytes. It knows
// just enough XML to count tags (quotes, comments, CDATA, processing instructions) and keeps a
// few integers of state, so it costs nothing per byte and cannot itself be driven deep.
// The stream's own element counts as depth 1; a new stream header (after STARTTLS or SASL)
// starts the count again.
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

    StanzaBounds() = default;
    explicit StanzaBounds(const Limits& limits) : m_limits(limits) {}

    // Takes the next bytes of the stream; once a bound is passed the verdict stays.
    Verdict feed(const char* data, qsizetype size);
    Verdict feed(const QByteArray& data) { return feed(data.constData(), data.size()); }
    Verdict verdict() const { return m_verdict; }
    int depth() const { return m_depth; }
    static const char* describe(Verdict verdict);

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
    char m_quote = 0;
    char m_last = 0;
    // The first letters of the tag being opened: enough to tell "<stream:stream" and "<!".
    QByteArray m_name;
    const char* m_terminator = nullptr;
    int m_matched = 0;
};

} // namespace Messenger
} // namespace HV
