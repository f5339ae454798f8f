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
};

TEST(StanzaBounds, TellsWhatABoundedParserMayRead)
{
    StanzaBounds::Limits limits;
    limits.depth = 8;
    limits.elements = 20;
    limits.bytes = 400;
    const Case cases[] = {
        {"a plain message", kHeader + "<message><body>hi &amp; <b/></body></message>", Verdict::Fine},
        {"nesting up to the bound", kHeader + nested(6), Verdict::Fine},
        {"nesting past the bound", kHeader + nested(7), Verdict::TooDeep},
        {"ten thousand levels", kHeader + nested(10000), Verdict::TooDeep},
        {"many stanzas, each small", kHeader + QByteArray("<presence><show>away</show></presence>").repeated(500),
         Verdict::Fine},
        {"too many elements in one", kHeader + "<iq>" + QByteArray("<i/>").repeated(20) + "</iq>",
         Verdict::TooManyElements},
        {"too many bytes in one", kHeader + "<message><body>" + QByteArray(400, 'x') + "</body></message>",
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
        StanzaBounds whole(limits);
        EXPECT_EQ(whole.feed(c.stream), c.expected) << c.name;
        // The same bytes a few at a time, as a socket hands them over.
        StanzaBounds pieces(limits);
        for (int at = 0; at < c.stream.size(); at += 3)
            pieces.feed(c.stream.mid(at, 3));
        EXPECT_EQ(pieces.verdict(), c.expected) << c.name << " (in pieces)";
    }
}

TEST(StanzaBounds, AVerdictStays)
{
    StanzaBounds bounds(StanzaBounds::Limits{4, 100, 1000});
    EXPECT_EQ(bounds.feed(kHeader + nested(4)), Verdict::TooDeep);
    EXPECT_EQ(bounds.feed("<a/>"), Verdict::TooDeep);
}

} // namespace
