#pragma once

#include <QPoint>
#include <QString>

class QPainter;

// Draws a nickname on one line from start, its first match of word (letter case aside) bold in
// orange and the rest plain, each piece elided before right. The nickname is plain text.
void drawHighlightedNickname(QPainter& painter, const QString& nickname, const QString& word, QPoint start, int right);
