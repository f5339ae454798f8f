#include "configdirtychk.h"

#include "configscrollbar.h"

#include <QScrollArea>

ConfigDirtyChk::ConfigDirtyChk(QWidget* parent)
    : QPaintWidget(parent)
    , m_scrollView(new QScrollArea(parent))
{
    const QString font = QObject::tr("Arial");
    m_scrollView->setWidget(this);
    m_scrollView->setWidgetResizable(true);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollView->setStyleSheet(
        QStringLiteral("border:none; background:#ffffff; font-family:\"%1\";").arg(font));
    setStyleSheet(QStringLiteral("background:#ffffff; color:#333333; font:10pt \"%1\"; border:none;").arg(font));
    m_scrollView->setVerticalScrollBar(new ConfigScrollBar(m_scrollView));
}

void ConfigDirtyChk::setViewSize(int width, int height)
{
    m_scrollView->setGeometry(0, 0, width, height);
}

void ConfigDirtyChk::updateData()
{
    revertChange();
}

void ConfigDirtyChk::setDirty()
{
    m_dirty = true;
}

void ConfigDirtyChk::setRequireRestart()
{
    m_requireRestart = true;
}
