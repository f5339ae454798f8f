#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace RtfReader {

class AbstractRtfOutput;
class Destination;
class TokenStream;

// Reads one RTF file into an output: groups, control words and text run through a stack of
// destinations, and only the document's own destination writes anything. Files that do not
// start with "{\rtf1" give an empty document; a truncated file ends the parse where it ends.
class Reader : public QObject
{
public:
    explicit Reader(QObject* parent = nullptr);
    ~Reader() override;

    // Opens the file read-only; the file object lives as the reader's child.
    bool openFile(const QString& fileName);
    // False without an open device; otherwise true, also when the header was wrong.
    bool parseInto(AbstractRtfOutput* output);

private:
    struct GroupState
    {
        bool destinationChanged = false;
        bool endsDocument = false;
    };

    bool readHeader();
    void readBody();
    void onControl(const QString& name, bool hasValue, int value);
    void enterDestination(const QString& name);
    // True when the group that ends the document closed.
    bool closeGroup();

    QIODevice* m_device = nullptr;
    std::unique_ptr<TokenStream> m_tokens;
    AbstractRtfOutput* m_output = nullptr;
    std::vector<std::unique_ptr<Destination>> m_destinations;
    std::vector<GroupState> m_groups;
    bool m_mayBeDestination = false;
    bool m_ignorableNext = false;
};

} // namespace RtfReader
