#pragma once

#include <QPushButton>

#include <string>

class QProfile;

// A push button with the icon of a member's last game at its right edge.
class ImageButtonLastGame : public QPushButton
{
    Q_OBJECT

public:
    explicit ImageButtonLastGame(QWidget* parent = nullptr);
    void setProfileImageUrl(const std::string& url);
    void setImageFromCache(const std::string& key);
    QProfile* picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QProfile* m_picture;
};
