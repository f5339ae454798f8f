#pragma once

#include <QString>
#include <QWidget>

#include <map>

class EmoticonCategory;
class EmoticonDlg;
class QPushButton;
class QSliderViewer;

// The picker's strip of category buttons between two arrows; the highlighted button shows its
// "on" picture, and choosing another one shows its category in the grid.
class EmoticonCategoryDlg : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kButtonWidth = 41;
    static constexpr int kButtonHeight = 38;

    explicit EmoticonCategoryDlg(EmoticonDlg* owner);
    ~EmoticonCategoryDlg() override;

    virtual void loadNormal();
    virtual void applyArrowStyle();
    void selectButton(QWidget* button);

    QWidget* currentButton() const { return m_current; }
    const std::map<QWidget*, const EmoticonCategory*>& buttons() const { return m_buttons; }
    QSliderViewer* viewer() const { return m_viewer; }

private slots:
    void onCategoryBtnClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillButtons();

    QString m_key = QStringLiteral("category1");
    int m_kind = 0;
    std::map<QWidget*, const EmoticonCategory*> m_buttons;
    QWidget* m_current = nullptr;
    EmoticonDlg* m_owner;
    QSliderViewer* m_viewer;
};
