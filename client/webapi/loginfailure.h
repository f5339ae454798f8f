#pragma once

#include <QList>
#include <QString>

// What the client shows for a refused sign-in: one row per result code of the
// authentication host, with the box's texts and buttons and the member page that follows.
// Plain data, so the sign-in flow and its tests read the same table.
struct LoginFailure
{
    // When the page opens after the box has closed.
    enum class PageRule
    {
        Never,
        Always,        // whichever way the box was closed
        OnSecondButton // only on the answer 2
    };

    struct Button
    {
        int id;
        QString text;
    };

    int code = 0;
    bool showsBox = true;
    QString title;
    QString message;
    QList<Button> buttons;
    QString defaultButton;
    PageRule pageRule = PageRule::Never;
    QString page;

    // The row of a non-zero code. googleChosen picks the provider of the 602 offer;
    // savedId is appended (percent-encoded) to the block page of 551, 552 and 585.
    static LoginFailure forCode(int code, bool googleChosen, const QString& savedId);
    // The row for the reply itself: a transport failure because the server's certificate was
    // refused says so instead of blaming the network.
    static LoginFailure forReply(const QString& reply, int code, bool googleChosen, const QString& savedId);

    // The page to open once the box has given answer; empty when none.
    QString pageAfter(int answer) const;
};
