#pragma once

#include "tempenv.h"
#include "testplatform/recordedrequest.h"
#include "testplatform/testplatform.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <string>

namespace quarn::test {

// A running test platform for the web-API libraries: fixtures from tests/data/webapilibs, its
// CA trusted, its addresses in HVZU_ENV_FILE and a settings file whose application pair and
// password key are the ones the platform accepts.
class WebApiTestBed
{
public:
    WebApiTestBed();

    bool start();
    testplatform::TestPlatform& platform() { return *m_platform; }
    TempEnv& env() { return m_env; }

    std::string https() const { return m_platform->httpsOrigin().toStdString(); }
    std::string http() const { return m_platform->httpOrigin().toStdString(); }

    QList<testplatform::RecordedRequest> records(const QString& channel);
    int count(const QString& channel, const QString& path);
    // The path's next requests take these replies in turn (services that support it).
    void script(const QString& path, const QJsonArray& replies);
    // Every request of the path gets this reply until cleared; uses are counted.
    void answer(const QString& path, const QJsonObject& reply);
    int answerUses(const QString& path);

    // The reply envelope of the platform.
    static QJsonObject reply(const QJsonValue& result, const QJsonValue& message = QJsonValue(QJsonValue::Undefined),
                             const QJsonValue& value = QJsonValue(QJsonValue::Undefined));
    // The names of a form body in the order they were sent.
    static QStringList formNames(const QByteArray& body);

    static constexpr const char* kAppKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";
    static constexpr const char* kAppSecret =
        "a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90";
    static constexpr const char* kPasswordKey = "00112233445566778899aabbccddeeff";

private:
    TempEnv m_env;
    std::unique_ptr<testplatform::TestPlatform> m_platform;
};

} // namespace quarn::test
