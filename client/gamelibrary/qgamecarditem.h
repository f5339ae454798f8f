#pragma once

#include <QString>
#include <QWidget>

class QImageCacheLabel;
class QLabel;
class QProgressBar;

// One game of the library page: its list picture with the game's name under it. A left
// click chooses the game.
class QGameCardItem : public QWidget
{
    Q_OBJECT

public:
    QGameCardItem(const QString& gameCode, QWidget* parent = nullptr);

    QString gameCode() const { return m_gameCode; }
    QString nameText() const;
    QString stateText() const;
    bool isProgressShown() const;
    int progressValue() const;
    // Whether the card draws its own placeholder because the game has no list picture.
    bool showsPlaceholder() const { return m_placeholder; }
    // Re-reads name, picture and install mark from the game's record.
    void refresh();
    bool isUnderMaintenance() const { return m_maintenance; }

public slots:
    // The platform's answer to the maintenance question the card asks when it is made.
    void onGetGameMaintenanceRes(QString reply);

public:

    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;

signals:
    void clicked(QString gameCode);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_gameCode;
    QImageCacheLabel* m_picture;
    QLabel* m_name;
    QLabel* m_state;
    QProgressBar* m_bar;
    bool m_placeholder = true;
    bool m_maintenance = false;
};
