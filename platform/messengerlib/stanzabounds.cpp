#include "stanzabounds.h"

#include <algorithm>
#include <cstring>

namespace HV {
namespace Messenger {

namespace {

constexpr int kNameKept = 16;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isStreamHeader(const QByteArray& name)
{
    return name == "stream" || name.endsWith(":stream");
}

} // namespace

const char* StanzaBounds::describe(Verdict verdict)
{
    switch (verdict) {
    case Verdict::TooDeep: return "nested too deep";
    case Verdict::TooManyElements: return "too many elements";
    case Verdict::TooLarge: return "too large";
    case Verdict::Fine: break;
    }
    return "fine";
}

StanzaBounds::Verdict StanzaBounds::feed(const char* data, qsizetype size)
{
    qsizetype i = 0;
    while (i < size && m_verdict == Verdict::Fine) {
        // An offending stanza is counted to its end with no bound: it is dropped, not held.
        // Text inside a stanza and quoted values are most of a stream, and until the byte that
        // ends them they change nothing but the count: passed over in one go.
        const char end = m_state == State::Quoted                    ? m_quote
                         : m_state == State::Text && m_depth > 1 ? '<'
                                                                   : '\0';
        if (end != '\0') {
            const void* found = std::memchr(data + i, end, size_t(size - i));
            const qsizetype run = found ? static_cast<const char*>(found) - (data + i) : size - i;
            if (run > 0) {
                if (!m_cutting && m_bytes + run > m_limits.bytes) {
                    breach(Verdict::TooLarge);
                    if (m_verdict != Verdict::Fine)
                        break;
                }
                m_bytes += run;
                m_position += run;
                m_last = data[i + run - 1];
                i += run;
                continue;
            }
        }
        step(data[i++]);
        ++m_position;
    }
    return m_verdict;
}

std::vector<StanzaBounds::Cut> StanzaBounds::takeCuts()
{
    std::vector<Cut> cuts;
    cuts.swap(m_cuts);
    return cuts;
}

QByteArray StanzaBounds::withoutCuts(const QByteArray& held, qint64 heldEnd, qint64 tailFrom,
                                     const std::vector<Cut>& cuts)
{
    const qint64 first = heldEnd - held.size();
    const auto index = [&](qint64 position) {
        return std::clamp<qint64>(std::max(position, tailFrom) - first, 0, held.size());
    };
    QByteArray kept;
    kept.reserve(held.size());
    qint64 at = 0;
    for (const Cut& cut : cuts) {
        const qint64 from = std::max(index(cut.from), at);
        kept.append(held.constData() + at, int(from - at));
        at = std::max(index(cut.to), from);
    }
    kept.append(held.constData() + at, int(held.size() - at));
    return kept;
}

void StanzaBounds::breach(Verdict verdict)
{
    if (m_cutting || m_verdict != Verdict::Fine)
        return;
    if (m_depth > 1) {
        // Inside a stanza: that stanza goes, the stream stays.
        m_cutting = true;
        m_cutFrom = m_stanzaStart;
        m_cutWhy = verdict;
        return;
    }
    m_verdict = verdict;
}

void StanzaBounds::skipUntil(const char* terminator)
{
    m_state = State::Skip;
    m_terminator = terminator;
    m_matched = 0;
}

void StanzaBounds::step(char c)
{
    // Every byte inside a stanza counts, and so does anything but blank space between stanzas
    // (whitespace keep-alives come for as long as the stream lives).
    if (m_depth > 1 || m_state != State::Text || !isSpace(c)) {
        if (++m_bytes > m_limits.bytes && !m_cutting) {
            breach(Verdict::TooLarge);
            if (m_verdict != Verdict::Fine)
                return;
        }
    }
    switch (m_state) {
    case State::Text:
        if (c == '<') {
            m_state = State::Open;
            m_tagStart = m_position;
        }
        break;
    case State::Open:
        if (c == '/') {
            m_state = State::EndTag;
        } else if (c == '?') {
            skipUntil("?>");
        } else if (c == '!') {
            m_name = "!";
            m_state = State::StartName;
        } else {
            m_name = QByteArray(1, c);
            m_state = State::StartName;
        }
        break;
    case State::StartName:
        if (m_name.startsWith('!')) {
            m_name.append(c);
            if (m_name == "!--")
                skipUntil("-->");
            else if (m_name == "![CDATA[")
                skipUntil("]]>");
            else if (c == '>' || m_name.size() > kNameKept)
                skipUntil(">");
            else if (!QByteArray("![CDATA[").startsWith(m_name) && !QByteArray("!--").startsWith(m_name))
                skipUntil(">");
            break;
        }
        if (c == '>' || c == '/' || isSpace(c)) {
            openElement();
            m_state = State::Attributes;
            if (c == '>')
                closeStartTag(false);
        } else if (m_name.size() < kNameKept) {
            m_name.append(c);
        }
        break;
    case State::Attributes:
        if (c == '"' || c == '\'') {
            m_quote = c;
            m_state = State::Quoted;
        } else if (c == '>') {
            closeStartTag(m_last == '/');
        }
        break;
    case State::Quoted:
        if (c == m_quote)
            m_state = State::Attributes;
        break;
    case State::EndTag:
        if (c == '>') {
            closeElement();
            m_state = State::Text;
        }
        break;
    case State::Skip:
        if (c == m_terminator[m_matched]) {
            if (m_terminator[++m_matched] == '\0')
                m_state = State::Text;
        } else {
            m_matched = (c == m_terminator[0]) ? 1 : 0;
        }
        break;
    }
    m_last = c;
}

void StanzaBounds::openElement()
{
    if (isStreamHeader(m_name) && m_depth <= 1) {
        // A stream (re)starts: what came before it is over.
        m_depth = 1;
        m_elements = 0;
        m_bytes = 0;
        return;
    }
    if (m_depth <= 1) {
        m_elements = 0;
        m_stanzaStart = m_tagStart;
    }
    ++m_depth;
    if (m_depth > m_limits.depth)
        breach(Verdict::TooDeep);
    else if (++m_elements > m_limits.elements)
        breach(Verdict::TooManyElements);
}

void StanzaBounds::closeStartTag(bool empty)
{
    m_state = State::Text;
    if (isStreamHeader(m_name) && m_depth == 1 && !empty) {
        // The header's attributes were bounded on their own; the first stanza starts afresh.
        m_bytes = 0;
        return;
    }
    if (empty)
        closeElement();
}

void StanzaBounds::closeElement()
{
    if (m_depth > 0)
        --m_depth;
    if (m_depth > 1)
        return;
    m_bytes = 0;
    if (m_cutting) {
        m_cuts.push_back({m_cutFrom, m_position + 1, m_cutWhy});
        m_cutting = false;
    }
}

} // namespace Messenger
} // namespace HV
