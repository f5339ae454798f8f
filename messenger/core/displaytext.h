#pragma once

#include <QString>

// A member's text (a nickname, a greeting) set among our own words. Bidirectional controls in
// it are dropped and the whole is one first-strong isolate (FSI ... PDI): a right-to-left
// override in a name can reorder neither the name's surroundings nor, through an isolate
// closed early, anything after it.
class DisplayText
{
public:
    static QString isolated(const QString& text);
    static bool isBidiControl(QChar c);
};
