#pragma once

#include <QLineEdit>
#include <QPixmap>

class QPushButton;

// The rounded search field: a hint text while empty, a search icon and a clear button.
class QSearchLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit QSearchLineEdit(QWidget* parent = nullptr);
    QSearchLineEdit(QWidget* parent, const QString& clearStyle, QSize clearSize);
    QSearchLineEdit(QWidget* parent, const QString& clearStyle, int clearWidth, int clearHeight)
        : QSearchLineEdit(parent, clearStyle, QSize(clearWidth, clearHeight)) {}
    ~QSearchLineEdit() override;

    void createClearButton(const QString& style, QSize size);
    void createClearButton(const QString& style, int width, int height) { createClearButton(style, QSize(width, height)); }
    void setHintText(const QString& hint);
    QString hintText() const { return m_hint; }
    void setIconPixmap(const QPixmap& icon) { m_icon = icon; }
    QPushButton* clearButton() const { return m_clear; }
    void clearSearch();

signals:
    void OnClickClear();
    void OnFocusOut();

public slots:
    void slot_changed_text(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUp();
    QPushButton* makeClearButton(const QString& style, QSize size, Qt::CursorShape cursor);
    void setClearVisible(bool visible);
    void applyDefaultStyle();

    QString m_hint;
    QPushButton* m_clear = nullptr;
    QPixmap m_icon;
};
