#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

class AdvancePushButton;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The game library folders: one row per folder of the general settings' "listPath" with the
// installed games found there, the space they use and the free space of the drive. In manage
// mode folders can be added and (when they hold no installed game) deleted; in pick mode a
// double-click chooses a folder. "Exit" writes the rows back and saves the settings file at once.
class configDownFolderDialog : public QDialog
{
    Q_OBJECT

public:
    explicit configDownFolderDialog(bool manageMode, QWidget* parent = nullptr);
    ~configDownFolderDialog() override;

    // Fills the rows from the settings and selects the row of path (the first folder when path
    // is empty).
    void selectFolder(QString path);
    // The selected row's folder; out is left as it was when no row is selected.
    void selectedFolder(QString& out) const;

    QTreeWidget* folderList() const { return m_tree; }
    AdvancePushButton* addButton() const { return m_add; }
    AdvancePushButton* deleteButton() const { return m_delete; }
    AdvancePushButton* exitButton() const { return m_exit; }

    // The scans behind the columns.
    static int countInstalledGames(const QString& folder);
    static quint64 getFolderSize(const QString& path);
    static QString gigabytes(quint64 bytes);
    static QString gamesFolderName();

public slots:
    void addFolder();
    void exit();
    void onClickedExit();
    void delFolder();
    void insertFolder(QString& dirPath);
    void onTreeItemDdoubleClicked(QTreeWidgetItem* item, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWidgets(bool manageMode);
    void layoutWidgets();
    void showRefusal(const QString& title, const QString& text);

    QWidget* m_content = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
    AdvancePushButton* m_close = nullptr;
    AdvancePushButton* m_add = nullptr;
    AdvancePushButton* m_delete = nullptr;
    AdvancePushButton* m_exit = nullptr;
};
