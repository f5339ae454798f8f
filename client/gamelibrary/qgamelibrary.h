#pragma once

#include <QDateTime>
#include <QString>

// Texts the library's pages and the notification list share.
class QGameLibrary
{
public:
    // How long ago a moment was: "just now" under a minute (and for a moment still to come),
    // then minutes, hours and days; from eight days on the date itself, taken after shifting
    // the moment by offsetSecs.
    static QString getElapsedTimeText(const QDateTime& time, int offsetSecs);
    static QString getElapsedTimeText(const QDateTime& time, int offsetSecs, const QDateTime& now);

    // Eight days less one second: above it the date is shown.
    static constexpr qint64 kLastRelativeSecs = 691199;
};
