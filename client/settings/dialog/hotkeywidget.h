#pragma once

#include <QWidget>

class QLineEdit;

// A hot-key field of a settings page: the key sequence as text ("Shift+F12") in a line edit
// that turns red while its key clashes with another field's.
class HotKeyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HotKeyWidget(QWidget* parent = nullptr);

    QString keyText() const;
    void setKeyText(const QString& text);
    QLineEdit* lineEdit() const { return m_edit; }
    bool isConflict() const { return m_conflict; }

public slots:
    void setConflict(bool bConflict);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_edit;
    bool m_conflict = false;
};
