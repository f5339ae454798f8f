#pragma once

#include <QPixmap>
#include <QProgressBar>

class QVariantAnimation;

// The game page's progress bar, drawn from images, with a shine that sweeps over the filled
// part while the value lies strictly inside the range.
class QAniProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit QAniProgressBar(QWidget* parent = nullptr);

    void setImages(const QString& background, const QString& fill, const QString& head);
    void setShineImage(const QString& path);
    void stopAnimation();
    void refreshAnimation();

    // Pixels of the bar filled for a value of the current range.
    int filledWidth(int value) const;
    QVariantAnimation* animation() const { return m_animation; }

public slots:
    void setValue(int val);
    void onAniValueChanged(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool shineWanted(int value) const;
    void updateAnimationRange();
    void fitToHeight(QPixmap& image) const;

    QPixmap m_background;
    QPixmap m_fill;
    QPixmap m_head;
    QPixmap m_shine;
    QVariantAnimation* m_animation;
};
