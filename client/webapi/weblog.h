#pragma once

#include <QString>

#include <functional>

// Lines of the web layer for the client's text log (written only under "-forcelog"). A sink,
// when set, takes the lines instead (tests). Callers never pass a token, password, code or
// query: see withoutQuery.
using WebLogSink = std::function<void(const QString& line)>;

void setWebLogSink(WebLogSink sink);
void writeWebLog(const QString& line);

// The address cut at its first "?", so that logged addresses carry no credentials.
QString withoutQuery(const QString& address);
