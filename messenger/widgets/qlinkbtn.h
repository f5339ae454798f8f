#pragma once

#include <QPushButton>

// A flat, link-coloured button that opens its address.
class QLinkBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit QLinkBtn(QWidget* parent = nullptr);
    ~QLinkBtn() override;

    void setLink(const QString& text, const QString& url, int pixelSize);
    void setLinkStyle(const QString& styleSheet) { setStyleSheet(styleSheet); }
    QString link() const { return m_url; }

public slots:
    void slot_Click();

private:
    QString m_url;
};
