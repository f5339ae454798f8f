// The byte-level bounds in front of the XML parser.
#include "platform/messengerlib/stanzabounds.h"

#include <gtest/gtest.h>

using HV::Messenger::StanzaBounds;
using Verdict = StanzaBounds::Verdict;

namespace {

const QByteArray kHeader =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'>";

QByteArray nested(int levels)
{
    return "<message to='a@b'>" + QByteArray("<x>").repeated(levels) + QByteArray("</x>").repeated(levels) +
           "</message>";
}

struct Case
{
    const char* name;
    QByteArray stream;
    Verdict expected;
    // What the parser may read: the stream less its offending stanzas; empty for the whole stream.
    QByteArray kept = {};
};

// Feeds the stream in pieces of `step` bytes, as a socket hands it over, taking the offending
// stanzas out of what is held between reads as the stream guard does.
QByteArray keptOf(StanzaBounds& bounds, const QByteArray& stream, int step)
{
    QByteArray passed;
    QByteArray held;
    qint64 tailFrom = 0;
    for (int at = 0; at < stream.size(); at += step) {
        held += stream.mid(at, step);
        bounds.feed(stream.mid(at, step));
        std::vector<StanzaBounds::Cut> cuts = bounds.takeCuts();
        if (bounds.cutting())
            cuts.push_back({bounds.cutFrom(), bounds.position(), bounds.cutWhy()});
        if (!cuts.empty()) {
            held = StanzaBounds::withoutCuts(held, bounds.position(), tailFrom, cuts);
            tailFrom = cuts.back().to;
        }
        if (bounds.betweenStanzas() || bounds.cutting()) {
            passed += held;
            held.clear();
            tailFrom = std::max(tailFrom, bounds.position());
        }
    }
    return passed + held;
}

TEST(StanzaBounds, TellsWhatABoundedParserMayRead)
{
    StanzaBounds::Limits limits;
    limits.depth = 8;
    limits.elements = 20;
    limits.bytes = 400;
    const Case cases[] = {
        {"a plain message", kHeader + "<message><body>hi &amp; <b/></body></message>", Verdict::Fine},
        {"nesting up to the bound", kHeader + nested(6), Verdict::Fine},
        {"nesting past the bound", kHeader + nested(7), Verdict::Fine, kHeader},
        {"ten thousand levels", kHeader + nested(10000), Verdict::Fine, kHeader},
        {"an honest line before and after a deep one",
         kHeader + "<message><body>before</body></message>" + nested(7) + "<message><body>after</body></message>",
         Verdict::Fine, kHeader + "<message><body>before</body></message><message><body>after</body></message>"},
        {"deep stanzas one after another, keep-alives between",
         kHeader + nested(9) + " " + nested(30) + "<a/>" + nested(8), Verdict::Fine, kHeader + " <a/>"},
        {"many stanzas, each small", kHeader + QByteArray("<presence><show>away</show></presence>").repeated(500),
         Verdict::Fine},
        {"too many elements in one", kHeader + "<iq>" + QByteArray("<i/>").repeated(20) + "</iq><a/>",
         Verdict::Fine, kHeader + "<a/>"},
        {"too many bytes in one", kHeader + "<message><body>" + QByteArray(400, 'x') + "</body></message><b/>",
         Verdict::Fine, kHeader + "<b/>"},
        {"an unending offending stanza keeps nothing of itself", kHeader + "<a/>" + nested(7).left(200),
         Verdict::Fine, kHeader + "<a/>"},
        {"text between stanzas beyond the bound breaks the stream", kHeader + QByteArray(401, 'x'),
         Verdict::TooLarge},
        {"the header's attributes count apart from the first stanza",
         "<?xml version='1.0'?><stream:stream id='" + QByteArray(300, 'i') + "' xmlns='jabber:client'>" +
             "<message><body>" + QByteArray(300, 'x') + "</body></message>",
         Verdict::Fine},
        {"a header beyond the bound breaks the stream", "<stream:stream id='" + QByteArray(400, 'i') + "'>",
         Verdict::TooLarge},
        {"markup inside quotes, comments and CDATA is text",
         kHeader + "<m a='<x><x><x><x><x><x><x><x>' b=\"/>\"><!-- <x><x><x><x><x><x><x><x> --><![CDATA[<x><x><x><x>"
                   "<x><x><x><x>]]></m>",
         Verdict::Fine},
        {"a new stream header after STARTTLS starts again",
         kHeader + "<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>" + kHeader + kHeader + nested(6), Verdict::Fine},
        {"blank keep-alives never add up", kHeader + QByteArray(2000, ' ') + "<a/>" + QByteArray(2000, '\n'),
         Verdict::Fine},
    };
    for (const Case& c : cases) {
        const QByteArray kept = c.kept.isEmpty() ? c.stream : c.kept;
        // At once, and the same bytes a few at a time, as a socket hands them over.
        for (const int step : {int(c.stream.size()), 3, 1}) {
            StanzaBounds bounds(limits);
            const QByteArray passed = keptOf(bounds, c.stream, step);
            EXPECT_EQ(bounds.verdict(), c.expected) << c.name << " (pieces of " << step << ")";
            if (c.expected == Verdict::Fine) {
                EXPECT_EQ(passed.toStdString(), kept.toStdString()) << c.name << " (pieces of " << step << ")";
            }
        }
    }
}

TEST(StanzaBounds, TellsWhyAStanzaWasCut)
{
    StanzaBounds bounds(StanzaBounds::Limits{4, 5, 1000});
    const QByteArray deep = nested(4);
    const QByteArray many = "<iq>" + QByteArray("<i/>").repeated(6) + "</iq>";
    bounds.feed(kHeader + deep + many);
    const std::vector<StanzaBounds::Cut> cuts = bounds.takeCuts();
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[0].from, kHeader.size());
    EXPECT_EQ(cuts[0].to, kHeader.size() + deep.size());
    EXPECT_EQ(cuts[0].why, Verdict::TooDeep);
    EXPECT_EQ(cuts[1].to, kHeader.size() + deep.size() + many.size());
    EXPECT_EQ(cuts[1].why, Verdict::TooManyElements);
    EXPECT_TRUE(bounds.takeCuts().empty());
}

TEST(StanzaBounds, ABrokenStreamStaysBroken)
{
    StanzaBounds bounds(StanzaBounds::Limits{4, 100, 10});
    EXPECT_EQ(bounds.feed(kHeader + "not a stanza at all"), Verdict::TooLarge);
    EXPECT_EQ(bounds.feed("<a/>"), Verdict::TooLarge);
}

} // namespace
