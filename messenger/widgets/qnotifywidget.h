#pragma once

// A window that may ask for toasts (the chat window derives from it).
class QNotifyWidget
{
public:
    virtual ~QNotifyWidget() = default;
};
