#pragma once

#include <QString>
#include <QXmlStreamWriter>

namespace HV {
namespace Messenger {

// Builds an XML text with Qt's writer, so that every value is escaped.
class XmlText
{
public:
    XmlText();
    XmlText& open(const QString& tag, const QString& ns = QString());
    XmlText& attr(const QString& name, const QString& value);
    XmlText& text(const QString& tag, const QString& value);
    XmlText& close();
    QString done();

private:
    QString m_text;
    QXmlStreamWriter m_writer;
};

} // namespace Messenger
} // namespace HV
