#pragma once

#include "resultinfo.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class QKeyEvent;

// Push-to-talk key captures.
struct ModifierKeyInfo
{
    bool valid = false;
    int modifier = 0;
    QString text;
    int virtualKey = 0;
};

struct ShortcutInfo
{
    bool valid = false;
    QString text;
    int virtualKey = 0;
};

struct KeyTextInfo
{
    QString text;
    int virtualKey = 0;
};

// Virtual-key codes the voice settings store for the left modifier keys.
inline constexpr int kVkLeftShift = 160;
inline constexpr int kVkLeftControl = 162;
inline constexpr int kVkLeftAlt = 164;

QString createUuidString();
// -1, 0 or 1: every non-letter before every letter, letters without regard to case.
int compareNameChar(ushort a, ushort b);
int countModifierKeys(const QKeyEvent* event);
// Makes every missing folder of the path; an absolute path stays absolute. On failure the
// text is the folder that could not be made.
ResultInfo makePath(const QString& path);
QString jidToId(const QString& jid);
QStringList splitByKeyword(const QString& text, const QString& keyword);
ModifierKeyInfo keyEventToVirtualKey(const QKeyEvent* event);
int otherHeldModifier(const QKeyEvent* event, QString& textOut, int& modifierOut, int excluded);
ShortcutInfo makeShortcutText(const QKeyEvent* event, int firstModifier, const QString& firstText);
int keyCodeWithShift(const QKeyEvent* event);
int modifierVirtualKey(const QKeyEvent* event, int& combo);
bool isAlphaNumericKey(const QKeyEvent* event);
KeyTextInfo keyEventToText(const QKeyEvent* event);
