#pragma once

#include <QString>
#include <QWidget>

// The wizard's page while an existing installation is copied and checked.
class RescueUpdatePage : public QWidget
{
    Q_OBJECT

public:
    RescueUpdatePage(const QString& gameCode, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_gameCode;
};
