#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPushButton>

// A push button painted from one picture and a drawn text; it sizes its width to them.
class ImageButtonCustom : public QPushButton
{
    Q_OBJECT

public:
    explicit ImageButtonCustom(QWidget* parent = nullptr) : QPushButton(parent) {}
    void setImage(int x, int second, const QString& filePath);
    void setImage(int x, int second, const QPixmap& picture);
    void setTextStyle(int x, int second, const QString& text, const QFont& font, const QColor& colour);
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    int m_pictureX = 0;
    int m_pictureSecond = 0;
    int m_textX = 0;
    int m_textSecond = 0;
    QString m_text;
    QFont m_font;
    QColor m_colour;
};
