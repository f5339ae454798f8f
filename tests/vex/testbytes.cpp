#include "testbytes.h"

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace vextest {

QByteArray randomBytes(quint32 seed, int size)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(generator.bounded(256));
    return bytes;
}

void editJsonFile(const QString& path, const std::function<void(QJsonObject&)>& edit)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    edit(object);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(object).toJson());
}

} // namespace vextest
