#include "helpers.h"

#include <QDebug>
#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QUuid>

#include <map>

namespace {

const std::map<int, int>& shiftedCharacterMap()
{
    // Shifted character on a US layout -> the unshifted character of the same key.
    static const std::map<int, int> map = {
        {126, 96}, {33, 49}, {64, 50}, {35, 51}, {36, 52}, {37, 53}, {94, 54}, {38, 55}, {42, 56}, {40, 57},
        {41, 48}, {95, 45}, {43, 61}, {123, 91}, {125, 93}, {124, 92}, {58, 59}, {34, 39}, {60, 44}, {62, 46},
        {63, 47},
    };
    return map;
}

QString sequenceText(int combo)
{
    return QKeySequence(combo).toString(QKeySequence::NativeText).remove(QLatin1Char('+'));
}

struct HeldModifier
{
    Qt::KeyboardModifier flag;
    int virtualKey;
};

const HeldModifier kModifierOrder[] = {
    {Qt::ShiftModifier, kVkLeftShift},
    {Qt::ControlModifier, kVkLeftControl},
    {Qt::AltModifier, kVkLeftAlt},
};

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt;
}

} // namespace

QString createUuidString() { return QUuid::createUuid().toString(); }

int compareNameChar(ushort a, ushort b)
{
    if (a == b)
        return 0;
    auto isLetter = [](ushort c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const bool letterA = isLetter(a);
    const bool letterB = isLetter(b);
    if (!letterA && !letterB)
        return b < a ? 1 : -1;
    if (letterA != letterB)
        return letterA ? 1 : -1;
    auto upper = [](ushort c) { return c >= 'a' ? ushort(c - 32) : c; };
    return upper(b) < upper(a) ? 1 : -1;
}

int countModifierKeys(const QKeyEvent* event)
{
    int count = 0;
    if (event) {
        for (const HeldModifier& m : kModifierOrder)
            count += (event->modifiers() & m.flag) ? 1 : 0;
    }
    qDebug() << "match count of modifier key : " << count;
    return count;
}

ResultInfo makePath(const QString& path)
{
    if (path.isEmpty())
        return {false, path};
    QString prefix = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        prefix += part;
        if (!QDir(prefix).exists() && !QDir().mkdir(prefix))
            return {false, prefix};
        prefix += QLatin1Char('/');
    }
    return {true, QString()};
}

QString jidToId(const QString& jid)
{
    const int at = jid.indexOf(QLatin1Char('@'));
    return at < 0 ? jid : jid.left(at);
}

QStringList splitByKeyword(const QString& text, const QString& keyword)
{
    QStringList pieces;
    if (text.isEmpty() || keyword.isEmpty())
        return pieces;
    QString rest = text;
    QString upperRest = rest.toUpper();
    const QString upperKeyword = keyword.toUpper();
    while (!rest.isEmpty()) {
        const int found = upperRest.indexOf(upperKeyword);
        if (found < 0) {
            pieces.append(rest);
            break;
        }
        const int length = found == 0 ? keyword.size() : found;
        pieces.append(rest.left(length));
        rest.remove(0, length);
        upperRest.remove(0, length);
    }
    return pieces;
}

ModifierKeyInfo keyEventToVirtualKey(const QKeyEvent* event)
{
    if (!event || !isModifierKey(event->key()))
        return {};
    ModifierKeyInfo info;
    info.valid = true;
    for (const HeldModifier& m : kModifierOrder) {
        if (event->modifiers() & m.flag) {
            info.modifier = m.flag;
            info.virtualKey = m.virtualKey;
            break;
        }
    }
    info.text = sequenceText(info.modifier);
    return info;
}

int otherHeldModifier(const QKeyEvent* event, QString& textOut, int& modifierOut, int excluded)
{
    int virtualKey = 0;
    if (event) {
        for (const HeldModifier& m : kModifierOrder) {
            if ((event->modifiers() & m.flag) && int(m.flag) != excluded) {
                modifierOut = m.flag;
                virtualKey = m.virtualKey;
                break;
            }
        }
    }
    textOut = sequenceText(modifierOut);
    return virtualKey;
}

ShortcutInfo makeShortcutText(const QKeyEvent* event, int firstModifier, const QString& firstText)
{
    int modifier = 0;
    QString text;
    const int virtualKey = otherHeldModifier(event, text, modifier, firstModifier);
    return {true, firstText + QLatin1Char('+') + text, virtualKey};
}

int keyCodeWithShift(const QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::ShiftModifier))
        return event->key();
    if (event->key() == Qt::Key_Shift)
        return Qt::ShiftModifier;
    const auto& map = shiftedCharacterMap();
    const auto found = map.find(event->key());
    return (found != map.end() ? found->second : event->key()) + Qt::ShiftModifier;
}

int modifierVirtualKey(const QKeyEvent* event, int& combo)
{
    const Qt::KeyboardModifiers held = event->modifiers();
    if (held & Qt::ShiftModifier) {
        combo = keyCodeWithShift(event);
        return kVkLeftShift;
    }
    if (held & Qt::ControlModifier) {
        combo += Qt::ControlModifier;
        return kVkLeftControl;
    }
    if (held & Qt::AltModifier) {
        combo += Qt::AltModifier;
        return kVkLeftAlt;
    }
    if (held & Qt::MetaModifier) {
        combo += Qt::MetaModifier;
        return 0;
    }
    return int(event->nativeVirtualKey());
}

bool isAlphaNumericKey(const QKeyEvent* event)
{
    int key = event->key();
    const auto& map = shiftedCharacterMap();
    const auto found = map.find(key);
    if (found != map.end())
        key = found->second;
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}

KeyTextInfo keyEventToText(const QKeyEvent* event)
{
    if (!event || !isAlphaNumericKey(event))
        return {};
    int combo = event->key();
    const int virtualKey = modifierVirtualKey(event, combo);
    const QString text = QKeySequence(combo).toString(QKeySequence::NativeText);
    if (!text.contains(QLatin1Char('+')))
        return {};
    return {text, virtualKey};
}
