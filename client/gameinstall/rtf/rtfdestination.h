#pragma once

#include <QString>

namespace RtfReader {

class AbstractRtfOutput;
class Reader;

// Where the content of an RTF group goes. This base swallows everything: tables, pictures and
// document information are read past without output.
class Destination
{
public:
    Destination(Reader* reader, AbstractRtfOutput* output, const QString& name);
    virtual ~Destination();
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    virtual void onControlWord(const QString& name, bool hasValue, int value);
    virtual void onText(const QString& text);
    // Called just before the destination is dropped at the end of its group.
    virtual void onLeave();

    QString name() const { return m_name; }

protected:
    Reader* m_reader;
    AbstractRtfOutput* m_output;

private:
    QString m_name;
};

} // namespace RtfReader
