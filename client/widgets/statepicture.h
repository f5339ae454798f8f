#pragma once

#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPixmap>
#include <QString>

class QWidget;

// The picture a widget shows for its state, drawn at the widget's own paint as a style sheet's
// border-image (stretched over the widget, its edges of `edge` pixels kept) or background-image
// (repeated from the top left) would draw it, without the style sheet decoding every state's
// picture when the widget is polished. Each picture is read when first shown, from
// PreparedPictures (where the window's first ones may already be decoded). Pressed is a button
// held down, hovered the pointer over the enabled widget (or, with focusShowsHover, the widget
// having the focus); a state without a picture of its own shows the normal one. The widget is
// repainted as the pointer comes and goes.
class StatePicture : public QObject
{
    Q_OBJECT

public:
    struct Pictures
    {
        QString normal;
        QString hover;
        QString pressed;
    };
    enum class Fit { Stretch, Tile };
    // Under: drawn before the widget paints itself (its text comes on top; the widget's own
    // background must then be transparent). Over: drawn after, on top of the widget's background.
    enum class Layer { Under, Over };

    // Made a child of the widget, which it watches.
    static StatePicture* attach(QWidget* widget, const Pictures& pictures, Fit fit, Layer layer, int edge = 0,
                                bool focusShowsHover = false);

    // The path of the picture the widget's state shows now.
    QString currentPath() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StatePicture(QWidget* widget, const Pictures& pictures, Fit fit, Layer layer, int edge, bool focusShowsHover);

    void draw();
    const QPixmap& pixmap(const QString& path);

    QWidget* const m_widget;
    const Pictures m_pictures;
    const Fit m_fit;
    const Layer m_layer;
    const QMargins m_edge;
    const bool m_focusShowsHover;
    QHash<QString, QPixmap> m_loaded;
};
