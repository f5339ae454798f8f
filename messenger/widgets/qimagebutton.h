#pragma once

#include <QPushButton>

// The content button of the slider viewer: it reports itself when clicked and draws a caption.
class QImageButton : public QPushButton
{
    Q_OBJECT

public:
    QImageButton(QWidget* parent, const QString& caption);
    ~QImageButton() override;
    QString caption() const { return m_caption; }

signals:
    void signal_clicked(QPushButton* button);

public slots:
    void slot_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};
