#include "emoticonitem.h"

EmoticonItem::EmoticonItem(const QString& triggerText, const QString& fullText, bool animated,
                           const QString& pathThumbnail, const QString& pathOrigin)
    : trigger_text(triggerText), full_text(fullText), animated(animated),
      origin(resourcePrefix() + pathOrigin), path_thumbnail(pathThumbnail), path_origin(pathOrigin)
{
}

QString EmoticonItem::resourcePrefix() { return QStringLiteral(":/img/emoticon/"); }

void EmoticonItem::takeOver(const EmoticonItem& later)
{
    trigger_text = later.trigger_text;
    animated = later.animated;
    origin = later.origin;
}
