#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QPushButton;

// A light dialog of the messenger that paints its own background, border, title, sub-title and
// separator, may be dragged when frameless, ignores Escape and Enter, and is registered with
// the popup registry for its whole life.
class QBaseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QBaseDialog(QWidget* parent = nullptr, bool frameless = false);
    ~QBaseDialog() override;

    void setMovable(bool movable) { m_movable = movable; }
    void setTitle(const QString& text, const QFont& font, const QColor& colour);
    void setSubTitle(const QString& text, const QFont& font, QPoint position, QColor colour);
    void setTitleRect(const QRect& area, bool separator);
    void setBorderStyle(bool border, bool rounded);
    bool hasBorder() const { return m_border; }
    void setCloseButton(bool visible, const QString& picturePath, const QPoint& position);
    void setCloseButton(QPoint position, bool visible);
    void setCloseButtonStyleSheet(const QString& styleSheet);
    QPushButton* closeButton() const { return m_btnExit; }

signals:
    void signal_done(int result);

public slots:
    void slot_CloseDlg();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_btnExit = nullptr;
    bool m_movable = false;
    QPoint m_pressPos;
    bool m_dragging = false;
    QColor m_borderColour{147, 147, 147, 255};
    QColor m_background{255, 255, 255, 255};
    QString m_title;
    QFont m_titleFont;
    QColor m_titleColour;
    bool m_keyGuard = true;
    bool m_border = true;
    QRect m_titleRect;
    bool m_titleRectSet = false;
    bool m_separator = false;
    bool m_rounded = false;
    QString m_subTitle;
    QFont m_subTitleFont;
    QPoint m_subTitlePos;
    QColor m_subTitleColour;
};
