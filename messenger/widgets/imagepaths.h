#pragma once

#include <QString>

// The resource folders of the messenger's pictures (registered from the resource pack).
QString getBtnImagePath();
QString getIconImagePath();
