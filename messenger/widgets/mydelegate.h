#pragma once

#include <QStyledItemDelegate>

// Places each user-list row's picture label on the row's rectangle; paints nothing itself.
class MyDelegate : public QStyledItemDelegate
{
public:
    explicit MyDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
    ~MyDelegate() override = default;

    static constexpr int kLabelRole = Qt::UserRole + 1;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
