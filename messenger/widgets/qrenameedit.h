#pragma once

#include <QLineEdit>

// The in-place editor with which the friend list renames a category. On Return or focus loss
// it hides itself and either reports a valid new name or puts the previous one back.
class QRenameEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int kMaxLength = 20;
    explicit QRenameEdit(QWidget* parent = nullptr);
    ~QRenameEdit() override;

    void setPreviousName(const QString& name) { m_previous = name; }
    QString previousName() const { return m_previous; }

signals:
    void signal_focusOutEvent(QString& name);

public slots:
    void onReturnPressed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void finishRename();

    QString m_previous;
};
