#include "rtfdocumentdestination.h"

#include "abstractrtfoutput.h"

#include <QHash>

#include <functional>

namespace RtfReader {

namespace {

using Action = std::function<void(AbstractRtfOutput&, bool hasValue, int value)>;

bool switchedOn(bool hasValue, int value) { return !(hasValue && value == 0); }

const QHash<QString, Action>& actions()
{
    static const QHash<QString, Action> table{
        {"par", [](AbstractRtfOutput& o, bool, int) { o.addParagraph(); }},
        {"tab", [](AbstractRtfOutput& o, bool, int) { o.addTab(); }},
        {"lquote", [](AbstractRtfOutput& o, bool, int) { o.addLeftQuote(); }},
        {"rquote", [](AbstractRtfOutput& o, bool, int) { o.addRightQuote(); }},
        {"ldblquote", [](AbstractRtfOutput& o, bool, int) { o.addLeftDoubleQuote(); }},
        {"rdblquote", [](AbstractRtfOutput& o, bool, int) { o.addRightDoubleQuote(); }},
        {"endash", [](AbstractRtfOutput& o, bool, int) { o.addEnDash(); }},
        {"emdash", [](AbstractRtfOutput& o, bool, int) { o.addEmDash(); }},
        {"enspace", [](AbstractRtfOutput& o, bool, int) { o.addEnSpace(); }},
        {"emspace", [](AbstractRtfOutput& o, bool, int) { o.addEmSpace(); }},
        {"bullet", [](AbstractRtfOutput& o, bool, int) { o.addBullet(); }},
        {"pard", [](AbstractRtfOutput& o, bool, int) { o.resetParagraph(); }},
        {"i", [](AbstractRtfOutput& o, bool h, int v) { o.setItalic(switchedOn(h, v)); }},
        {"b", [](AbstractRtfOutput& o, bool h, int v) { o.setBold(switchedOn(h, v)); }},
        {"ul", [](AbstractRtfOutput& o, bool h, int v) { o.setUnderline(switchedOn(h, v)); }},
        {"fs", [](AbstractRtfOutput& o, bool h, int v) { o.setPointSize(h && v != 0 ? v / 2 : 12); }},
        {"cf", [](AbstractRtfOutput& o, bool h, int v) { o.setTextColour(h ? v : 0); }},
        {"cbpat", [](AbstractRtfOutput& o, bool, int v) { o.setParagraphBackground(v); }},
        {"highlight", [](AbstractRtfOutput& o, bool, int v) { o.setHighlightColour(v); }},
        {"deff", [](AbstractRtfOutput& o, bool h, int v) { if (h) o.setDefaultFont(v); }},
        {"f", [](AbstractRtfOutput& o, bool, int v) { o.selectFont(v); }},
        {"super", [](AbstractRtfOutput& o, bool, int) { o.setSuperscript(); }},
        {"sub", [](AbstractRtfOutput& o, bool, int) { o.setSubscript(); }},
        {"ql", [](AbstractRtfOutput& o, bool, int) { o.alignLeft(); }},
        {"qj", [](AbstractRtfOutput& o, bool, int) { o.alignJustify(); }},
        {"qc", [](AbstractRtfOutput& o, bool, int) { o.alignCenter(); }},
        {"qr", [](AbstractRtfOutput& o, bool, int) { o.alignRight(); }},
        {"fi", [](AbstractRtfOutput& o, bool h, int v) { if (h) o.setFirstLineIndent(v); }},
        {"li", [](AbstractRtfOutput& o, bool h, int v) { if (h) o.setLeftMargin(v); }},
        {"ri", [](AbstractRtfOutput& o, bool h, int v) { if (h) o.setRightMargin(v); }},
        {"sb", [](AbstractRtfOutput& o, bool h, int v) { o.setSpaceBefore(h ? v : 0); }},
        {"sa", [](AbstractRtfOutput& o, bool h, int v) { o.setSpaceAfter(h ? v : 0); }},
        {"ltrch", [](AbstractRtfOutput& o, bool, int) { o.setLeftToRight(); }},
        {"rtlch", [](AbstractRtfOutput& o, bool, int) { o.setRightToLeft(); }},
        {"plain", [](AbstractRtfOutput& o, bool, int) { o.resetCharacter(); }},
        {"paperh", [](AbstractRtfOutput& o, bool, int v) { o.setPageHeight(v); }},
        {"paperw", [](AbstractRtfOutput& o, bool, int v) { o.setPageWidth(v); }},
    };
    return table;
}

} // namespace

DocumentDestination::DocumentDestination(Reader* reader, AbstractRtfOutput* output, const QString& name)
    : Destination(reader, output, name)
{
}

void DocumentDestination::onControlWord(const QString& name, bool hasValue, int value)
{
    if (name == QLatin1String("u")) {
        if (!hasValue)
            return;
        const int unit = ((value % 65536) + 65536) % 65536;
        m_output->addText(QString(QChar(static_cast<ushort>(unit))));
        m_pendingSkip = m_skipCount;
        return;
    }
    if (name == QLatin1String("uc")) {
        if (hasValue)
            m_skipCount = value;
        return;
    }
    const auto action = actions().constFind(name);
    if (action != actions().constEnd())
        (*action)(*m_output, hasValue, value);
}

void DocumentDestination::onText(const QString& text)
{
    if (m_pendingSkip > 0 && text.size() <= m_pendingSkip) {
        m_pendingSkip -= text.size();
        return;
    }
    if (m_pendingSkip > 0) {
        const QString rest = text.mid(m_pendingSkip);
        m_pendingSkip = 0;
        m_output->addText(rest);
        return;
    }
    m_output->addText(text);
}

} // namespace RtfReader
