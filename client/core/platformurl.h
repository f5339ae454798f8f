#pragma once

#include <QString>

// The grammar of a platform URL, "hvzu://command/value/member/code": the scheme word followed by
// "://" (letters compared without regard to case) and a path split on "/". The code part is
// everything after the third "/", itself possibly holding "/".
class PlatformUrl
{
public:
    struct Parts
    {
        QString command;
        QString value;
        QString member;
        QString code;
    };

    static bool isPlatformUrl(const QString& text);
    // Splits what follows the scheme and "://"; missing parts are empty.
    static Parts split(const QString& url);
    // The text as it may appear in a log: the authorization code of a "run" URL becomes "***",
    // a query is left out, and control characters become blanks so that handed-over text
    // cannot forge log lines.
    static QString forLog(const QString& text);
    // The text without the sign-in part of a "run" URL (member and code): what may be handed to
    // another program, whose command line other local users can read. Other texts unchanged.
    static QString withoutSignIn(const QString& text);

private:
    static int prefixLength();
};
