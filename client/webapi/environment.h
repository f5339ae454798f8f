#pragma once

#include "client/webapi/serviceenvironment.h"

#include <QByteArray>
#include <QString>

// Fills the process-wide table for an environment name ("env_qa", "env_sandbox", "env_tirn7",
// "env_live"; any other name, compared case-sensitively, selects development). Then, when
// HVZU_ENV_FILE names a file, its overrides are applied, and HVZU_CA_FILE joins the trusted
// certificates (see trustedcertificates.h).
void initEnvironment(const QString& environmentName);
// The same but for the trusted certificates, which the client's start installs once its first
// window is up: called once by main before any request is made.
void initEnvironmentTable(const QString& environmentName);

// The table of one environment as built in, without any override.
ServiceEnvironment buildEnvironment(const QString& environmentName);

// Applies an override document to a table:
//   {"httpOrigin": "http://host:P", "httpsOrigin": "https://host:Q",
//    "ports": {"patchApiPort": P, "memoApiPort": P}, "fields": {"<field>": value}}
// Every http address of the table gets httpOrigin in place of its scheme, host and port, every
// https address httpsOrigin; paths and queries stay. "ports" and then "fields" (any field of
// ServiceEnvironment by its member name, e.g. "usageLogUrl", "publicIpUrl", "messengerHost")
// are set afterwards. Returns false, changing nothing, when the document is not a JSON object.
bool applyEnvironmentOverrides(ServiceEnvironment& environment, const QByteArray& document);

// Replaces the process-wide table (initEnvironment's last step).
void installServiceEnvironment(const ServiceEnvironment& environment);

// The code of an environment name in the shared user block: "env_qa" 2, "env_sandbox" 3,
// "env_live" 4, "env_tirn7" 5, any other name 1.
int environmentCode(const QString& environmentName);
// The short name of such a code, used by the usage log and the game manifests:
// 2 "qa", 3 "sandbox", 4 "live", 5 "mirt", anything else "dev".
QString environmentShortName(int code);
// The name initEnvironment was last called with (empty before).
QString initialisedEnvironmentName();
