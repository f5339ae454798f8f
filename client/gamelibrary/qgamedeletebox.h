#pragma once

#include "client/widgets/qzupopupbox.h"

#include <QString>
#include <QStringList>

// Deletes an installed game (its install folder, its installed-game record and its uninstall
// entry) on a thread of its own and shows "Please wait until it is deleted." meanwhile. exec() returns 1 when the
// game was deleted and 0 when nothing could be deleted or something was left behind.
class QGameDeleteBox : public QZupopupBox
{
    Q_OBJECT

public:
    explicit QGameDeleteBox(const QString& gameCode, QWidget* parent = nullptr);

    // The member's library folders; by default those of the application's settings.
    void setLibraryFolders(const QStringList& folders);
    int exec() override;

    QString gameCode() const { return m_gameCode; }

signals:
    void deleted(QString gameCode);

private:
    QString m_gameCode;
    QStringList m_libraryFolders;
};
