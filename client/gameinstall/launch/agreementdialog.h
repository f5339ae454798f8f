#pragma once

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QString>

class AdvancePushButton;
class QCheckBox;
class QLabel;
class QWidget;

// A game's additional terms: one or three documents, each with a check box, and "Agree",
// which records the agreement with the platform and, once the platform confirms it, runs the
// play checks again. The dialog can be dragged by its title only.
class AgreementDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AgreementDialog(const QString& gameCode, QWidget* parent = nullptr);
    ~AgreementDialog() override;

    bool isAgreed() const { return m_agreed; }
    const QList<QCheckBox*>& checkBoxes() const { return m_checkBoxes; }
    AdvancePushButton* agreeButton() const { return m_agree; }
    AdvancePushButton* cancelButton() const { return m_cancel; }
    AdvancePushButton* closeButton() const { return m_close; }
    QLabel* titleLabel() const { return m_title; }

public slots:
    void buttonClickedAgree();
    void onAgreementStateChanged(int state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Section
    {
        const char* heading;
        const char* checkText;
        QString document;
    };
    static QList<Section> sectionsFor(const QString& gameCode, bool* single);
    void addAgreementSection(int index, const Section& section, int textHeight);
    void cancel();
    void styleAgreeButton();

    QString m_gameCode;
    QWidget* m_content;
    QLabel* m_title;
    AdvancePushButton* m_agree;
    AdvancePushButton* m_cancel;
    AdvancePushButton* m_close;
    QList<QCheckBox*> m_checkBoxes;
    bool m_single = false;
    bool m_agreed = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
