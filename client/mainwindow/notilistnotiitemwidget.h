#pragma once

#include "notilistitemwidget.h"

// A notice of the memo service; a click marks it read and opens its page.
class NotiListNotiItemWidget : public NotiListItemWidget
{
    Q_OBJECT

public:
    NotiListNotiItemWidget(QWidget* parent, NotiWidget* owner);

    QString getMessage(int memoType, int memoSq) override;
    QString getTypeName() override;
    void execute() override;

    // The sentence of a memo type; the names are escaped rich text already.
    static QString sentence(int memoType, int userCount, const QString& names, const QString& plainMessage);
};
