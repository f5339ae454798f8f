#pragma once

#include "client/widgets/qzupopupbox.h"

#include <QStringList>

class QTableWidget;

// The service-restriction box: why the member may not play a game, one table row per
// restriction. The row texts come from the platform and are shown as plain text.
class QGameBlockBox : public QZupopupBox
{
    Q_OBJECT

public:
    explicit QGameBlockBox(QWidget* parent = nullptr);

    // One row: the cells are, left to right, second, first and third.
    void addReason(const QString& first, const QString& second, const QString& third);
    QStringList rowTexts(int row) const;
    int rowCount() const;

    void adjustPopupSize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableWidget* m_table;
};
