#include "singleinstance.h"

#include "startupvalues.h"

#include "platform/localcontrol/hvzulocalclient.h"

#include <QDebug>

SingleInstance::SingleInstance()
    : SingleInstance(lockName())
{
}

SingleInstance::SingleInstance(const QString& name)
    : m_lock(name)
{
}

QString SingleInstance::lockName()
{
    return QStringLiteral("hvzu_mutex_very_unique_name%1").arg(nameSuffix);
}

QByteArray SingleInstance::handedText(int argc, char** argv)
{
    if (argc < 2 || !argv || !argv[1])
        return QByteArray();
    return QByteArray(argv[1]);
}

void SingleInstance::handOver(const QByteArray& text)
{
    HVZULocalClient_Init();
    HVZULocalClient_PHCommand(text.isEmpty() ? nullptr : text.constData(), text.size());
    HVZULocalClient_Term();
}

bool SingleInstance::checkAlreadyRunning(int argc, char** argv)
{
    if (m_lock.acquire() != InstanceLock::Result::HeldElsewhere)
        return false;
    qDebug() << "hvzu_mutex_very_unique_name ERROR_ALREADY_EXISTS";
    handOver(handedText(argc, argv));
    return true;
}

bool SingleInstance::release()
{
    if (!m_lock.isHeld())
        return false;
    qDebug() << "hvzu_mutex_very_unique_name released";
    return m_lock.release();
}
