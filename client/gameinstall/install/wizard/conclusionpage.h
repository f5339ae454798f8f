#pragma once

#include <QString>
#include <QWidget>

// The wizard's last page, shown while the install runs.
class ConclusionPage : public QWidget
{
    Q_OBJECT

public:
    ConclusionPage(const QString& gameCode, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_gameCode;
    int m_bottom = 142;
};
