#pragma once

#include <QCoreApplication>
#include <QString>

// The words of a room's title that count its people, the user included.
class ChatTitle
{
    Q_DECLARE_TR_FUNCTIONS(ChatTitle)

public:
    static QString peopleSuffix(int people);
};
