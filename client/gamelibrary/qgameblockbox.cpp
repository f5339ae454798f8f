#include "qgameblockbox.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace {

constexpr int kRowHeight = 26;

} // namespace

QGameBlockBox::QGameBlockBox(QWidget* parent)
    : QZupopupBox(tr("Service Restriction"), tr("Your use of this game is restricted for the following reason."),
                  parent, true)
    , m_table(new QTableWidget(0, 3, this))
{
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    m_table->setStyleSheet(QStringLiteral("QTableWidget{background:#3a3f4a; border:none; color:#ffffff; font-size:9pt;}"));
    adjustPopupSize();
}

void QGameBlockBox::addReason(const QString& first, const QString& second, const QString& third)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setRowHeight(row, kRowHeight);
    const QString cells[] = {second, first, third};
    for (int column = 0; column < 3; ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        item->setForeground(Qt::white);
        item->setToolTip(cells[column]);
        m_table->setItem(row, column, item);
    }
    adjustPopupSize();
}

QStringList QGameBlockBox::rowTexts(int row) const
{
    QStringList texts;
    for (int column = 0; column < m_table->columnCount(); ++column) {
        const QTableWidgetItem* item = m_table->item(row, column);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

int QGameBlockBox::rowCount() const
{
    return m_table->rowCount();
}

void QGameBlockBox::adjustPopupSize()
{
    QZupopupBox::adjustPopupSize();
    if (m_table)
        resize(width(), height() + m_table->rowCount() * kRowHeight + 10);
}

void QGameBlockBox::resizeEvent(QResizeEvent* event)
{
    QZupopupBox::resizeEvent(event);
    if (!m_table)
        return;
    const int top = messageLabel()->geometry().bottom() + 10;
    m_table->setGeometry(30, top, width() - 60, m_table->rowCount() * kRowHeight + 2);
}
