#pragma once

#include <QString>
#include <QWidget>

// The wizard's choice for a game already installed by other means: update it or reinstall.
class IsRescuePage : public QWidget
{
    Q_OBJECT

public:
    IsRescuePage(const QString& gameCode, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_gameCode;
};
