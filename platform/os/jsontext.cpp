#include "jsontext.h"

#include <QJsonArray>
#include <QSet>

#include <vector>

namespace {

// Qt's parser refuses deeper documents itself; the scan need not follow them either, and so
// holds no more levels than that whatever the text.
constexpr std::size_t kDeepestLevel = 1024;

// A name as the parser compares it: escapes resolved. Most names hold none and stay as they are.
QByteArray canonicalName(const QByteArray& quoted)
{
    if (!quoted.contains('\\'))
        return quoted.mid(1, quoted.size() - 2);
    // One string in an array holds no name of its own: its parse cannot meet the fault.
    const QJsonDocument single = QJsonDocument::fromJson('[' + quoted + ']');
    return single.isArray() ? single.array().at(0).toString().toUtf8() : quoted.mid(1, quoted.size() - 2);
}

struct Level
{
    bool object = false;
    bool expectName = false;
    bool hasName = false;
    QByteArray pendingName;
    QSet<QByteArray> containerNames;
};

} // namespace

int JsonText::repeatedContainerName(const QByteArray& text)
{
    const char* const data = text.constData();
    const int size = text.size();
    std::vector<Level> levels;
    for (int i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '"') {
            int end = i + 1;
            while (end < size && data[end] != '"')
                end += data[end] == '\\' ? 2 : 1;
            if (end >= size)
                return -1;
            if (!levels.empty() && levels.back().object && levels.back().expectName) {
                Level& level = levels.back();
                level.pendingName = canonicalName(text.mid(i, end - i + 1));
                level.hasName = true;
                if (level.containerNames.contains(level.pendingName))
                    return i;
                level.expectName = false;
            }
            i = end;
        } else if (c == '{' || c == '[') {
            if (!levels.empty() && levels.back().object && levels.back().hasName)
                levels.back().containerNames.insert(levels.back().pendingName);
            if (levels.size() >= kDeepestLevel)
                return -1;
            Level level;
            level.object = c == '{';
            level.expectName = level.object;
            levels.push_back(std::move(level));
        } else if (c == '}' || c == ']') {
            if (levels.empty())
                return -1;
            levels.pop_back();
        } else if (c == ',') {
            if (!levels.empty() && levels.back().object) {
                levels.back().expectName = true;
                levels.back().hasName = false;
            }
        }
    }
    return -1;
}

QJsonDocument JsonText::read(const QByteArray& text, QJsonParseError* error)
{
    const int repeated = repeatedContainerName(text);
    if (repeated < 0)
        return QJsonDocument::fromJson(text, error);
    if (error) {
        error->error = QJsonParseError::IllegalValue;
        error->offset = repeated;
    }
    return QJsonDocument();
}
