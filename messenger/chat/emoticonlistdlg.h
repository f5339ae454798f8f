#pragma once

#include <QString>
#include <QWidget>

#include <map>

class EmoticonDlg;
class EmoticonItem;

// The picker's grid: five 50 x 50 buttons a row, one per emoticon of the shown category.
class EmoticonListDlg : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kButton = 50;
    static constexpr int kLeft = 14;
    static constexpr int kTop = 10;
    static constexpr int kColumnStep = 56;
    static constexpr int kRowStep = 61;
    static constexpr int kColumns = 5;
    static constexpr int kWidth = 309;

    EmoticonListDlg(QWidget* parent, EmoticonDlg* owner);
    ~EmoticonListDlg() override;

    // Empties the grid and fills it with the "FileInfo" group of the category; a missing
    // category or group leaves it empty at its previous height.
    void showGroup(int kind, const QString& key);
    const std::map<QWidget*, const EmoticonItem*>& buttons() const { return m_buttons; }
    // The button of the item at that place of the grid, null past the end.
    QWidget* buttonAt(int index) const;

private slots:
    void onEmoticonBtnClicked();

private:
    QString m_key = QStringLiteral("category1");
    std::map<QWidget*, const EmoticonItem*> m_buttons;
    std::vector<QWidget*> m_order;
    EmoticonDlg* m_owner;
};
