#include "installdetectorwidget.h"

#include "client/widgets/advancepushbutton.h"

#include <QLabel>

InstallDetectorWidget::InstallDetectorWidget(const QString& text, bool installed, QWidget* parent)
    : QWidget(parent)
    , m_button(new AdvancePushButton(this))
    , m_label(new QLabel(text, this))
{
    setFixedSize(436, 56);
    setStyleSheet(QStringLiteral("background:#transparent;"));
    m_button->setFlat(true);
    m_button->setStyleSheet(QStringLiteral(
        "QPushButton{background:#f0562d; color:#ffffff; font:bold 9pt; border:1px solid #21252e; border-radius:2px;}"
        "QPushButton:hover{background:#f76430; border:1px solid #21252e;}"
        "QPushButton:pressed{background:#ac4522; color:#b3b1b4; border:1px solid #21252e;}"
        "QPushButton:disabled{background:transparent; color:#f76430; border:none;}"));
    m_button->setEnabled(!installed);
    m_button->setText(installed ? tr("Installed") : tr("Install"));
    m_label->setStyleSheet(QStringLiteral("font:10pt; color: #ffffff; border:none;"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_button, &QPushButton::clicked, this, &InstallDetectorWidget::onClickInstall);
}

void InstallDetectorWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(18, 0, 347 - 18 + 1, height());
    m_button->setGeometry(width() - 80, (height() - 32) / 2, 60, 32);
}

void InstallDetectorWidget::onClickInstall()
{
    m_button->setText(tr("Installed"));
    m_button->setEnabled(false);
    emit signalClickInstall();
}
