#pragma once

#include "notilistitemwidget.h"

// A message left for the member while away. The memo store never holds such messages yet, so
// these rows do not appear; the kind is kept complete for when it does.
class NotiListUnreadMemoItemWidget : public NotiListItemWidget
{
    Q_OBJECT

public:
    NotiListUnreadMemoItemWidget(QWidget* parent, NotiWidget* owner);

    QString getMessage(int memoType, int memoSq) override;
    QString getTypeName() override;
    void execute() override;
};
