#include "xmltext.h"

namespace HV {
namespace Messenger {

XmlText::XmlText() : m_writer(&m_text) {}

XmlText& XmlText::open(const QString& tag, const QString& ns)
{
    m_writer.writeStartElement(tag);
    if (!ns.isEmpty())
        m_writer.writeDefaultNamespace(ns);
    return *this;
}

XmlText& XmlText::attr(const QString& name, const QString& value)
{
    m_writer.writeAttribute(name, value);
    return *this;
}

XmlText& XmlText::text(const QString& tag, const QString& value)
{
    m_writer.writeTextElement(tag, value);
    return *this;
}

XmlText& XmlText::close()
{
    m_writer.writeEndElement();
    return *this;
}

QString XmlText::done()
{
    m_writer.writeEndDocument();
    return m_text;
}

} // namespace Messenger
} // namespace HV
