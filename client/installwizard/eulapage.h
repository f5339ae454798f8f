#pragma once

#include <QString>
#include <QWidget>

class QTextDocument;
class QTextEdit;
class QAutoHideScrollBar;

// The wizard's agreement page: the game's licence text, read from its RTF resource.
class EulaPage : public QWidget
{
    Q_OBJECT

public:
    EulaPage(const QString& gameCode, QWidget* parent = nullptr);

    QTextEdit* textBox() const { return m_text; }
    // ":/Agreement/resource/main/agreement/<key>.rtf" for the game.
    static QString agreementFile(const QString& gameCode);

public slots:
    void rtfConverter(QString sKey, QString sRPath);

private:
    QString m_gameCode;
    QTextEdit* m_text = nullptr;
    QTextDocument* m_document = nullptr;
    QAutoHideScrollBar* m_scrollBar = nullptr;
};
