#include "rtftokenstream.h"

#include <QIODevice>

namespace RtfReader {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QChar latin1(char c) { return QChar(static_cast<ushort>(static_cast<unsigned char>(c))); }

} // namespace

int StreamToken::value() const
{
    bool ok = false;
    const int number = valueText.toInt(&ok);
    return ok ? number : 0;
}

TokenStream::TokenStream(QIODevice* device)
    : m_device(device)
{
}

bool TokenStream::read(char& c) { return m_device && m_device->getChar(&c); }

void TokenStream::putBack(char c) { m_device->ungetChar(c); }

StreamToken TokenStream::nextToken()
{
    char c = 0;
    do {
        if (!read(c))
            return StreamToken();
    } while (isLineBreak(c));

    StreamToken token;
    switch (c) {
    case '{': token.kind = StreamToken::GroupStart; return token;
    case '}': token.kind = StreamToken::GroupEnd; return token;
    case '\\': return readControl();
    default: return readText(c);
    }
}

StreamToken TokenStream::readControl()
{
    StreamToken token;
    token.kind = StreamToken::Control;
    char c = 0;
    if (!read(c))
        return token; // a lone backslash at the end names nothing
    if (!isLetter(c)) {
        if (c == '\'') {
            char high = 0;
            char low = 0;
            const bool haveHigh = read(high);
            const bool haveLow = haveHigh && read(low);
            if (haveLow && hexValue(high) >= 0 && hexValue(low) >= 0) {
                token.kind = StreamToken::Text;
                token.name = QChar(static_cast<ushort>(hexValue(high) * 16 + hexValue(low)));
                return token;
            }
            token.name = QStringLiteral("'");
            return token;
        }
        if (c == '\\') {
            token.kind = StreamToken::Text;
            token.name = QStringLiteral("\\");
            return token;
        }
        token.name = latin1(c);
        return token;
    }
    token.name = latin1(c);
    while (read(c)) {
        if (isLetter(c)) {
            token.name += latin1(c);
        } else if (isDigit(c) || c == '-') {
            token.valueText += latin1(c);
            token.hasValue = true;
        } else {
            if (c != ' ' && !isLineBreak(c))
                putBack(c);
            break;
        }
    }
    return token;
}

StreamToken TokenStream::readText(char first)
{
    StreamToken token;
    token.kind = StreamToken::Text;
    token.name = latin1(first);
    char c = 0;
    while (read(c)) {
        if (c == '\\' || c == '{' || c == '}') {
            putBack(c);
            break;
        }
        if (!isLineBreak(c))
            token.name += latin1(c);
    }
    return token;
}

} // namespace RtfReader
