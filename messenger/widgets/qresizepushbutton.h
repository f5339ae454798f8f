#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>

#include <array>
#include <memory>

// A button painted from a left cap, a stretched middle and a right cap, with an icon and text.
class QResizePushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit QResizePushButton(QWidget* parent = nullptr);
    ~QResizePushButton() override;

    void setImages(const QString& left, const QString& middle, const QString& right);
    void setIcon(const QString& path, int x, int y);
    void setTextColors(const QColor& first, const QColor& second, const QColor& third, const QColor& fourth);
    void setTextFont(const QFont& font) { m_font = font; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static std::unique_ptr<QPixmap> load(const QString& path);

    std::unique_ptr<QPixmap> m_left;
    std::unique_ptr<QPixmap> m_middle;
    std::unique_ptr<QPixmap> m_right;
    std::unique_ptr<QPixmap> m_icon;
    std::unique_ptr<QPoint> m_iconPos;
    std::array<QColor, 4> m_colours;
    QFont m_font;
};
