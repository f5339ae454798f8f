#include "rtfreader.h"

#include "abstractrtfoutput.h"
#include "rtfdestination.h"
#include "rtfdocumentdestination.h"
#include "rtftokenstream.h"

#include <QFile>
#include <QSet>

namespace RtfReader {

namespace {

const QString kIgnorable = QStringLiteral("ignorable");

const QSet<QString>& destinationWords()
{
    static const QSet<QString> words{
        "pgdsc",   "pgdsctbl", "pict",     "shppict",  "pntxta",  "pntxtb",   "fonttbl",   "stylesheet", "colortbl",
        "info",    "title",    "generator", "company", "creatim", "printim",  "revtim",    "operator",   "comment",
        "subject", "manager",  "category", "doccomm",  "keywords", "hlinkbase", "userprops", "mmathPr",   "author"};
    return words;
}

} // namespace

Reader::Reader(QObject* parent)
    : QObject(parent)
{
}

Reader::~Reader() = default;

bool Reader::openFile(const QString& fileName)
{
    auto* file = new QFile(fileName, this);
    m_device = file;
    return file->open(QIODevice::ReadOnly);
}

bool Reader::parseInto(AbstractRtfOutput* output)
{
    if (!m_device || !m_device->isOpen() || !output)
        return false;
    m_output = output;
    m_tokens = std::make_unique<TokenStream>(m_device);
    if (readHeader())
        readBody();
    m_tokens.reset();
    m_destinations.clear();
    m_groups.clear();
    m_output = nullptr;
    return true;
}

bool Reader::readHeader()
{
    const StreamToken open = m_tokens->nextToken();
    const StreamToken word = m_tokens->nextToken();
    return open.kind == StreamToken::GroupStart && word.kind == StreamToken::Control
           && word.name == QLatin1String("rtf") && word.hasValue && word.value() == 1;
}

void Reader::readBody()
{
    m_mayBeDestination = false;
    m_ignorableNext = false;
    m_groups.push_back(GroupState{false, true});
    enterDestination(QStringLiteral("rtf"));
    for (;;) {
        const StreamToken token = m_tokens->nextToken();
        switch (token.kind) {
        case StreamToken::End: return; // a truncated file ends here
        case StreamToken::GroupStart:
            m_groups.push_back(GroupState{});
            m_output->openGroup();
            m_mayBeDestination = true;
            break;
        case StreamToken::GroupEnd:
            if (closeGroup())
                return;
            break;
        case StreamToken::Control: onControl(token.name, token.hasValue, token.value()); break;
        case StreamToken::Text: m_destinations.back()->onText(token.name); break;
        }
    }
}

bool Reader::closeGroup()
{
    const GroupState state = m_groups.back();
    m_groups.pop_back();
    if (!state.endsDocument)
        m_output->closeGroup();
    if (state.destinationChanged && !m_destinations.empty()) {
        m_destinations.back()->onLeave();
        m_destinations.pop_back();
    }
    m_mayBeDestination = true;
    return state.endsDocument || m_groups.empty();
}

void Reader::onControl(const QString& name, bool hasValue, int value)
{
    if (m_mayBeDestination && destinationWords().contains(name)) {
        m_mayBeDestination = false;
        m_ignorableNext = false;
        enterDestination(name);
        return;
    }
    if (m_mayBeDestination && m_ignorableNext) {
        m_mayBeDestination = false;
        m_ignorableNext = false;
        enterDestination(kIgnorable);
        return;
    }
    m_mayBeDestination = false;
    if (name == QLatin1String("*")) {
        m_mayBeDestination = true;
        m_ignorableNext = true;
    }
    m_destinations.back()->onControlWord(name, hasValue, value);
}

void Reader::enterDestination(const QString& name)
{
    if (!m_destinations.empty() && m_destinations.back()->name() == kIgnorable)
        return;
    if (name == QLatin1String("rtf"))
        m_destinations.push_back(std::make_unique<DocumentDestination>(this, m_output, name));
    else
        m_destinations.push_back(std::make_unique<Destination>(this, m_output, name));
    m_groups.back().destinationChanged = true;
}

} // namespace RtfReader
