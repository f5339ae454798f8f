#pragma once

#include <QString>

// Outcome of the messenger's folder and request helpers.
struct ResultInfo
{
    bool ok = false;
    QString text;
};
