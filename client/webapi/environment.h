#pragma once

#include "client/webapi/serviceenvironment.h"

#include <QByteArray>
#include <QString>

// Fills the process-wide table for an environment name ("env_qa", "env_sandbox", "env_tirn7",
// "env_live"; any other name, compared case-sensitively, selects development). Then, when
// HVZU_ENV_FILE names a file, its overrides are applied, and HVZU_CA_FILE joins the trusted
// certificates (see trustedcertificates.h). Called once by main before any request is made.
void initEnvironment(const QString& environmentName);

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
