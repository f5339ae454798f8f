#pragma once

#include <QPushButton>

class QLabel;

// A page button of the settings dialog with a warning mark, shown while a field of its page
// clashes with another.
class ConflictButton : public QPushButton
{
    Q_OBJECT

public:
    ConflictButton(const QString& text, QWidget* parent = nullptr);

    QLabel* mark() const { return m_mark; }

public slots:
    void setConflict(bool bConflict);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_mark;
};
