#pragma once

#include <QString>

class QIODevice;

namespace RtfReader {

struct StreamToken
{
    enum Kind { GroupStart = 0, GroupEnd = 1, Control = 2, Text = 3, End = 4 };

    Kind kind = End;
    QString name; // control word or symbol; for Text the text
    bool hasValue = false;
    QString valueText;

    int value() const;
};

// Cuts an RTF byte stream into group marks, control words and symbols, and runs of text.
// Bytes 10 and 13 carry no meaning between tokens and inside text. Text bytes of 0x80 and
// above are taken as U+0080 to U+00FF, like the hexadecimal escape.
class TokenStream
{
public:
    explicit TokenStream(QIODevice* device);

    // The next token; End once the input is used up.
    StreamToken nextToken();

private:
    bool read(char& c);
    void putBack(char c);
    StreamToken readControl();
    StreamToken readText(char first);

    QIODevice* m_device;
};

} // namespace RtfReader
