#include "startupvalues.h"

QString appDir;
QString appName;
QString dataDir;
const QString environmentName = QStringLiteral("env_live");
QString languageCode;
bool forceLog = false;
bool messengerEnabled = true;
int forceTargetVersion = 0;
bool testMode = false;
bool debugMode = false;
bool autoStart = false;
bool protocolUrlGiven = false;
QString protocolUrl;
QString runGameCode;
bool gameLoginRequested = false;
bool webLoginFlag = false;

const QString nameSuffix;
const QString schemeName = QStringLiteral("hvzu");
const QString registryRoot = QStringLiteral("SOFTWARE\\HVZU%1").arg(nameSuffix, 0, QChar(' '));
