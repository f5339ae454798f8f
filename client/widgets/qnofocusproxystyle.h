#pragma once

#include <QProxyStyle>

// Draws everything of its base style except focus rectangles.
class QNoFocusProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit QNoFocusProxyStyle(QStyle* baseStyle = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
