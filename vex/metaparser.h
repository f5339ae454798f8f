#pragma once

#include "vex/filerecord.h"

#include <string>

namespace LibVex {

// Reader of a version's meta document: its information texts and the "files" array. Every
// record is checked before any work starts: a bad kind, size or hash, a duplicate, or a
// "folder" that would leave the install root refuses the whole document.
// The document is the largest the engine reads (a record per file of the game) and the run
// waits for it before its first transfer, so it is read in one pass without building a
// property tree; every value is taken as its text, as the other readers take it (numbers as
// written, true/false/null as those words, an object or array as empty text).
class MetaParser
{
public:
    bool LoadText(const std::string& text);

    const MetaDocument& Document() const { return m_document; }
    MetaDocument& Document() { return m_document; }
    const std::string& Refusal() const { return m_refusal; }

private:
    bool Refuse(const std::string& why);

    MetaDocument m_document;
    std::string m_refusal;
};

} // namespace LibVex
