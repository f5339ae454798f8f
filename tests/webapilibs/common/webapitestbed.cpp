#include "webapitestbed.h"

#include <QJsonValue>

namespace quarn::test {

WebApiTestBed::WebApiTestBed()
{
    testplatform::TestPlatform::Options options;
    options.fixturesDir = QStringLiteral(QUARN_WEBAPI_TEST_DATA);
    options.stateDir = m_env.root() + "/platform";
    m_platform = std::make_unique<testplatform::TestPlatform>(options);
}

bool WebApiTestBed::start()
{
    if (!m_platform->start())
        return false;
    const QByteArray key(kAppKey);
    const QByteArray secret(kAppSecret);
    const QByteArray passwordKey(kPasswordKey);
    const QString settings = m_env.writeFile(
        "program/hvzu_settings.ini",
        "[live]\nlauncherAppKey=" + key + "\nlauncherAppSecret=" + secret + "\npasswordKey=" + passwordKey
            + "\n\n[webapi]\ntalkAppKey=" + key + "\ntalkAppSecret=" + secret + "\ntalkPasswordKey=" + passwordKey
            + "\nverifyPasswordKey=" + passwordKey + "\n");
    m_env.setEnv("HVZU_SETTINGS_FILE", settings.toLocal8Bit());
    m_env.setEnv("HVZU_CA_FILE", m_platform->caFile().toLocal8Bit());
    m_env.setEnv("HVZU_ENV_FILE", m_platform->envFile().toLocal8Bit());
    return true;
}

QList<testplatform::RecordedRequest> WebApiTestBed::records(const QString& channel)
{
    return m_platform->recorder().records(channel);
}

int WebApiTestBed::count(const QString& channel, const QString& path)
{
    int n = 0;
    for (const auto& record : records(channel))
        n += record.path == path ? 1 : 0;
    return n;
}

void WebApiTestBed::script(const QString& path, const QJsonArray& replies)
{
    QJsonObject scripts = m_platform->fixtures().state("replyScript").toObject();
    scripts.insert(path, replies);
    m_platform->fixtures().setState("replyScript", scripts);
}

void WebApiTestBed::answer(const QString& path, const QJsonObject& reply)
{
    QJsonObject answers = m_platform->fixtures().state("answers").toObject();
    QJsonObject counted = reply;
    counted.insert("times", 1000);
    answers.insert(path, counted);
    m_platform->fixtures().setState("answers", answers);
}

int WebApiTestBed::answerUses(const QString& path)
{
    return m_platform->fixtures().state("__answerUses").toObject().value(path).toInt();
}

QJsonObject WebApiTestBed::reply(const QJsonValue& result, const QJsonValue& message, const QJsonValue& value)
{
    QJsonObject body;
    if (!result.isUndefined())
        body.insert("result", result);
    if (!message.isUndefined())
        body.insert("message", message);
    if (!value.isUndefined())
        body.insert("value", value);
    return body;
}

QStringList WebApiTestBed::formNames(const QByteArray& body)
{
    QStringList names;
    for (const QByteArray& pair : body.split('&'))
        names << QString::fromUtf8(QByteArray::fromPercentEncoding(pair.left(pair.indexOf('='))));
    return names;
}

} // namespace quarn::test
