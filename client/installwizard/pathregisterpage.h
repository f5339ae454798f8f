#pragma once

#include <QString>
#include <QWidget>

class AdvancePushButton;
class QCheckBox;
class QLabel;

// The wizard's page on which the user confirms where a game goes: the chosen library folder,
// its "Games" folder and the game's install folder name. Shows the space the download needs
// and the free space there; on "install" registers the folder as the game's "GamePath".
class PathRegisterPage : public QWidget
{
    Q_OBJECT

public:
    PathRegisterPage(const QString& gameCode, qint64 packedSize, qint64 extractSize, QWidget* parent = nullptr);

    void setInstallPath(const QString& libraryFolder);
    // Creates the games folder and writes "GamePath"; false when nothing could be registered
    // (no library folder, no usable install folder name, the registry not writable).
    bool registerInstallPath();
    // False after telling the user that space is short.
    bool checkDiskSpace();
    QString requiredSizeText() const;
    QString freeSpaceText() const;

    QString libraryFolder() const { return m_libraryFolder; }
    QString installFolderName() const { return m_installFolderName; }
    // The game's install folder as the registry holds it (Windows separators).
    QString registeredPath() const;
    QString pathText() const;
    QCheckBox* startMenuCheckBox() const { return m_startMenu; }
    QCheckBox* shortcutCheckBox() const { return m_shortcut; }
    AdvancePushButton* changeButton() const { return m_change; }

    static QString mebibytes(qint64 bytes);

public slots:
    void showConfigDownFolderDialog();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString gamesFolder() const;
    void rememberLibraryFolder() const;

    QLabel* m_title = nullptr;
    QString m_gameCode;
    QString m_installFolderName;
    QString m_libraryFolder;
    QLabel* m_required = nullptr;
    QLabel* m_free = nullptr;
    QLabel* m_pathTitle = nullptr;
    QLabel* m_path = nullptr;
    AdvancePushButton* m_change = nullptr;
    QCheckBox* m_startMenu = nullptr;
    QCheckBox* m_shortcut = nullptr;
    qint64 m_packedSize;
    qint64 m_extractSize;
};
