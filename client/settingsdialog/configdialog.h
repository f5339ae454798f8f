#pragma once

#include <QDialog>
#include <QStringList>
#include <QPoint>
#include <QRect>

class AdvancePushButton;
class ConfigDirtyChk;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
struct StartupValues;

namespace conf {
class ConfigStore;
}

// The settings dialog: page buttons on the left, one page at a time on the right. OK saves the
// dirty pages, writes the settings files and tells the messenger library, or restarts the
// client when a saved change needs it; Cancel, the close button and Escape drop every edit.
// Made on demand by the application object, non-modal, and deleted when it closes.
//
// Pages, in order: 0 General, 1 Notification. Further pages (messenger, overlay, record) join
// the same way, in makePages.
class ConfigDialog : public QDialog
{
    Q_OBJECT

public:
    // The start-up values and the store are not owned and must outlive the dialog.
    ConfigDialog(const StartupValues& startup, conf::ConfigStore* store, QWidget* parent = nullptr);

    int pageCount() const;
    // Null for an index that has no page.
    ConfigDirtyChk* page(int index) const;
    QPushButton* pageButton(int index) const;
    int currentPageIndex() const;

    AdvancePushButton* okButton() const { return m_ok; }
    AdvancePushButton* cancelButton() const { return m_cancel; }
    AdvancePushButton* closeButton() const { return m_close; }
    QLabel* titleLabel() const { return m_title; }

    static constexpr int kWidth = 540;
    static constexpr int kHeight = 530;

public slots:
    void loadConfig(QString szFilePath);
    void saveConfig(QString szFilePath);
    // An index without a page shows the first page.
    void setPageIndex(int nIndex);
    void updatePage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void clickedBtnOk();
    void onRejected();

private:
    void makeFrame();
    void makePages();
    void addPage(ConfigDirtyChk* page, const QString& label, const QString& tooltip, int index = -1);
    void connectFrame();
    void placeOnParentScreen();
    void layoutContent();
    void requestRestart();

    QWidget* m_content;
    AdvancePushButton* m_ok;
    AdvancePushButton* m_cancel;
    QLabel* m_title;
    AdvancePushButton* m_close;
    QRect m_titleRect;
    QWidget* m_pageColumn;
    QButtonGroup* m_pageButtons;
    QStackedWidget* m_pages;
    QWidget* m_columnLine;
    QWidget* m_titleLine;
    const StartupValues& m_startup;
    conf::ConfigStore* m_store;
    // The library folders as they were when the dialog opened: the folders dialog saves its
    // list at once, and cancelling the settings puts this list back.
    QStringList m_foldersOnOpen;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
