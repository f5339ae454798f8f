#pragma once

#include "shadowwidget.h"

#include <QFont>

class QPushButton;

// The messenger's modal message box: bold title, wrapped message, Ok or Ok and Cancel, and a
// close button. exec() answers 1 for Ok and 0 for every other way out.
class CommonMsgBox : public ShadowWidget
{
    Q_OBJECT

public:
    enum Type { OkOnly = 0, OkCancel = 1 };
    static constexpr int kWidth = 332;
    static constexpr int kInset = 30;

    CommonMsgBox(QWidget* parent, const QString& text, int type, const QString& title);
    ~CommonMsgBox() override;

    // Asks and waits; the box is the parent's child until it answers (1 for Ok). Flags, when
    // given, replace the box's window flags.
    static int showMsgBox(QWidget* parent, const QString& text, int type, const QString& title);
    static int showMsgBox(QWidget* parent, const QString& text, int type, const QString& title, Qt::WindowFlags flags);

    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* closeButton() const { return m_close; }
    QFont titleFont() const { return m_titleFont; }
    QFont textFont() const { return m_textFont; }

    void paintContent(QPainter* painter, const QRect& contentRect) override;

public slots:
    void slot_close();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void makeButtons();

    QString m_text;
    QString m_title;
    int m_type;
    QFont m_titleFont;
    QFont m_textFont;
    QRect m_titleRect;
    QRect m_textRect;
    QString m_okCaption;
    QString m_cancelCaption;
    QWidget* m_parent;
    QPushButton* m_close = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
