#pragma once

#include <QPoint>
#include <QString>

#include <string>

class FriendTree;
class FriendTreeChild;
class QPainter;

// Drawing and setting up the people lists of the friend dialogs, shared by their rows and trees.

// Draws a nickname on one line from start, its first match of word (letter case aside) bold in
// orange and the rest plain, each piece elided before right. The nickname is plain text.
void drawHighlightedNickname(QPainter& painter, const QString& nickname, const QString& word, QPoint start, int right);

// The row's ground: the hover colour under the pointer, the selection colour when picked.
void fillRowGround(QPainter& painter, const FriendTreeChild& row, bool withSelection = true);

// The list's style and that of its vertical scroll bar (page step 10), the bar hidden or not.
void setUpPeopleList(FriendTree& tree, const std::string& treeStyle, const std::string& scrollStyle, bool hideScrollBar);
