#pragma once

#include <QImage>
#include <QString>

// Where captured pictures are kept until they are sent: a folder only the owner may open,
// "data/capture/<member>" under the messenger's program folder, with a file name no earlier
// capture holds. Files are removed once their upload is over; only files inside the store are
// ever removed.
class CaptureStore
{
public:
    // The member's folder, made owner-only when missing; empty when it cannot be made.
    static QString folder(const QString& memberId);
    // The signed-in member's id part, "local" without a login.
    static QString currentMember();
    // A new, empty file in the member's folder named after the file name of wanted (the part
    // after the last "/" or "\"), with a number added when that name is taken; empty on failure.
    static QString reserve(const QString& memberId, const QString& wanted);
    // Writes the picture to a file of the store; false (and no file left) when writing fails.
    static bool save(const QImage& picture, const QString& path, const QString& format, int quality);
    static bool contains(const QString& path);
    // Removes the file when it lies inside the store; anything else is left alone.
    static void remove(const QString& path);
};
