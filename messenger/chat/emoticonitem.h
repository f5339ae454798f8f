#pragma once

#include <QImage>
#include <QString>

// One emoticon of the catalogue. triggerText is the form typed and shown in the input box (the
// reader's language); fullText is the form that travels and is stored, the same everywhere.
class EmoticonItem
{
public:
    EmoticonItem() = default;
    EmoticonItem(const QString& triggerText, const QString& fullText, bool animated,
                 const QString& pathThumbnail, const QString& pathOrigin);

    // The prefix of every catalogue file and picture among the registered resources.
    static QString resourcePrefix();

    const QString& triggerText() const { return trigger_text; }
    const QString& fullText() const { return full_text; }
    const QString& pathThumbnail() const { return path_thumbnail; }
    const QString& pathOrigin() const { return path_origin; }
    bool isAnimated() const { return animated; }
    QImage originImage() const { return origin; }
    QString thumbnailResourcePath() const { return resourcePrefix() + path_thumbnail; }
    QString originResourcePath() const { return resourcePrefix() + path_origin; }
    // The look-ups answer with an empty item when nothing matched.
    bool isEmpty() const { return trigger_text.isEmpty(); }

    // A later entry of the same fullText takes over what it says of itself, not the paths.
    void takeOver(const EmoticonItem& later);

private:
    QString trigger_text;
    QString full_text;
    bool animated = false;
    QImage origin;
    QString path_thumbnail;
    QString path_origin;
};
