#include "imagepaths.h"

QString getBtnImagePath() { return QStringLiteral(":/img/btn/"); }

QString getIconImagePath() { return QStringLiteral(":/img/icon/"); }
