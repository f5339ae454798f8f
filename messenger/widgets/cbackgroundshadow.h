#pragma once

class QWidget;

// Gives a frameless window a drop shadow of its own, 8 pixels wide, once.
class CBackgroundShadow
{
public:
    virtual ~CBackgroundShadow() = default;

    void setShadow(QWidget* widget, bool enable);
    bool hasShadow() const { return m_shadowOn; }
    int shadowWidth() const { return m_shadowWidth; }

private:
    QWidget* m_widget = nullptr;
    bool m_shadowOn = false;
    int m_shadowWidth = 0;
};
