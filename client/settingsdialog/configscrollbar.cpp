#include "configscrollbar.h"

ConfigScrollBar::ConfigScrollBar(QWidget* parent)
    : QTransparentScrollBar(Qt::Vertical, parent)
{
    m_restOpacity = kOpacity;
    m_hoverOpacity = kOpacity;
    setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{background:transparent; width:11px; margin:30px 3px 15px 0px; border:none;}"
        "QScrollBar::handle:vertical{background:#aaabaf; min-height:20px; border-radius:2px;}"
        "QScrollBar::handle:vertical:hover{background:#808186;}"
        "QScrollBar::handle:vertical:pressed{background:#bfc0c2;}"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px; border:none;}"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:transparent;}"));
}
