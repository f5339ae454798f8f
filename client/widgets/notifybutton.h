#pragma once

#include "advancepushbutton.h"

#include <QFont>
#include <QString>

// A checkable sounding button with a small blue count badge in its top right corner.
// The owner writes count and then calls updateBadge.
class NotifyButton : public AdvancePushButton
{
    Q_OBJECT

public:
    explicit NotifyButton(QWidget* parent = nullptr);

    void updateBadge();

    QString badgeText() const { return m_badgeText; }
    int badgeTextWidth() const { return m_badgeTextWidth; }
    // The rectangle the badge text is drawn in, for the current text.
    QRect badgeTextRect() const;

    int count = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    QString m_badgeText;
    int m_badgeTextWidth = 0;
    int m_shownCount = 0;
};
