#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class AdvancePushButton;
class NotifyButton;
class QCircleImageCacheLabel;
class QMenu;
class QPushButton;

// The band across the top of the main window: logo, the member's nickname and picture, the
// notification button with its badge, the client menu, minimise and close. Where none of its
// controls lies it is the window's caption for dragging.
class QTitleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QTitleWidget(QWidget* parent);

    void setNotiChecked(bool checked);
    // 1 on a control (client area), 2 elsewhere (caption).
    int hitTest(const QPoint& globalPos) const;

    NotifyButton* notiButton;

    QPushButton* nickButton() const { return m_nick; }
    AdvancePushButton* logoButton() const { return m_logo; }
    AdvancePushButton* closeButton() const { return m_close; }
    AdvancePushButton* minimizeButton() const { return m_minimize; }
    QMenu* menu() const { return m_menu; }
    // The language choice as a submenu before the exit entry: one checkable action per
    // language, named in its own language, with its code ("en", "ko") as data; `current`'s is
    // checked.
    QList<QAction*> addLanguageMenu(const QString& current);

    static constexpr int kHitClient = 1;
    static constexpr int kHitCaption = 2;

public slots:
    void setUserName(QString name);
    void setUserImage(QString imageUrl);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildMenu();
    void placeNickButton();

    QList<QWidget*> m_controls;
    AdvancePushButton* m_close;
    AdvancePushButton* m_minimize;
    AdvancePushButton* m_menuButton;
    AdvancePushButton* m_logo;
    QPushButton* m_nick;
    QCircleImageCacheLabel* m_picture;
    QMenu* m_menu;
    QAction* m_exitSeparator = nullptr;
};
