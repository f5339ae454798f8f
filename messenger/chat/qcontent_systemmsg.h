#pragma once

#include "qcontent.h"

// A system line of the room: grey text centred on a band as wide as the list allows.
class QContent_SystemMsg : public QContent
{
public:
    explicit QContent_SystemMsg(QWidget* parent);
    ~QContent_SystemMsg() override;

    QSize layoutContent(const QRect& available) override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
