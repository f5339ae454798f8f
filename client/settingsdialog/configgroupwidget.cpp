#include "configgroupwidget.h"

#include "client/widgets/advancepushbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QListView>

namespace {

const QString kPictures = QStringLiteral(":/Config/resource/main/config/");

// Indicator pictures in the order unchecked normal, hover, disabled, checked normal, hover,
// disabled.
QString checkBoxStyle(const QStringList& pictures)
{
    return QStringLiteral("QCheckBox{color:#333333; spacing:6px; background:transparent;}"
                          "QCheckBox::indicator:unchecked{image:url(%1%2);}"
                          "QCheckBox::indicator:unchecked:hover{image:url(%1%3);}"
                          "QCheckBox::indicator:unchecked:disabled{image:url(%1%4);}"
                          "QCheckBox::indicator:checked{image:url(%1%5);}"
                          "QCheckBox::indicator:checked:hover{image:url(%1%6);}"
                          "QCheckBox::indicator:checked:disabled{image:url(%1%7);}"
                          "QCheckBox:disabled{color:#b2b2b2;}")
        .arg(kPictures, pictures.at(0), pictures.at(1), pictures.at(2), pictures.at(3), pictures.at(4),
             pictures.at(5));
}

const QStringList kSettingPictures = {
    QStringLiteral("setting_uncheck_nor.png"), QStringLiteral("setting_uncheck_hover.png"),
    QStringLiteral("setting_uncheck_disable.png"), QStringLiteral("setting_checked_nor.png"),
    QStringLiteral("setting_checked_hover.png"), QStringLiteral("setting_checked_disable.png")};

const QStringList kInlinePictures = {
    QStringLiteral("checkbox_off.png"), QStringLiteral("checkbox_over.png"),
    QStringLiteral("checkbox_deact_off.png"), QStringLiteral("checkbox_on.png"),
    QStringLiteral("check_on_over.png"), QStringLiteral("checkbox_deact_on.png")};

int textWidth(QWidget* control, const QString& text)
{
    control->ensurePolished();
    return control->fontMetrics().horizontalAdvance(text);
}

} // namespace

ConfigGroupWidget::ConfigGroupWidget(const QString& title, const QString& tooltip, QWidget* parent)
    : QPaintWidget(parent)
    , m_title(new QLabel(title, this))
{
    setStyleSheet(QStringLiteral(
        "QWidget{border:none;} QToolTip{color:#666666; background:#ffffff; border:1px solid #d9d9d9;}"));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_title->setStyleSheet(QStringLiteral("font:10pt; color:#333333;"));
    m_title->setToolTip(tooltip);
    m_title->ensurePolished();
    const int line = m_title->fontMetrics().lineSpacing();
    m_title->setFixedHeight(line);
    m_title->move(0, 0);
    m_height = line + 10;
    setFixedHeight(m_height);
}

void ConfigGroupWidget::place(QWidget* control, int x, int y, const QSize& size, bool pointer)
{
    control->move(x, y);
    control->setFixedSize(size);
    if (pointer) {
        control->setCursor(Qt::PointingHandCursor);
        if (m_last)
            QWidget::setTabOrder(m_last, control);
        m_last = control;
    }
}

void ConfigGroupWidget::grow(int pixels)
{
    m_height += pixels;
    setFixedHeight(m_height);
}

QCheckBox* ConfigGroupWidget::addCheckBox(const QString& text, bool checked, const QString& tooltip)
{
    auto* box = new QCheckBox(text, this);
    box->setStyleSheet(checkBoxStyle(kSettingPictures));
    box->setToolTip(tooltip);
    box->setCheckable(true);
    box->setChecked(checked);
    place(box, 10, m_height, QSize(textWidth(box, text) + 40, 15), true);
    grow(15);
    return box;
}

QCheckBox* ConfigGroupWidget::addInlineCheckBox(const QString& text, int x, int rise, bool grows, bool checked,
                                                const QString& tooltip)
{
    auto* box = new QCheckBox(text, this);
    box->setStyleSheet(checkBoxStyle(kInlinePictures));
    box->setToolTip(tooltip);
    box->setCheckable(true);
    box->setChecked(checked);
    place(box, x, m_height - rise, QSize(textWidth(box, text) + 40, 15), true);
    if (grows)
        grow(15);
    return box;
}

QComboBox* ConfigGroupWidget::addComboBox(int width, bool wheel, const QString& tooltip)
{
    auto* combo = new QComboBox(this);
    combo->setView(new QListView(combo));
    combo->setToolTip(tooltip);
    combo->setStyleSheet(QStringLiteral("QComboBox{border:1px solid #d9d9d9; color:#666666; padding-left:8px;"
                                        " background:#ffffff; border-image:url(%1selectbox_nor.png);}"
                                        "QComboBox:hover{border-image:url(%1selectbox_hover.png);}"
                                        "QComboBox::drop-down{border:none; width:24px;}"
                                        "QComboBox QAbstractItemView{border:1px solid #d9d9d9; color:#666666;"
                                        " background:#ffffff; selection-background-color:#f7f7f7;"
                                        " selection-color:#333333;}")
                             .arg(kPictures));
    if (!wheel) {
        combo->setFocusPolicy(Qt::StrongFocus);
        combo->installEventFilter(this);
        m_wheelless.insert(combo);
    }
    place(combo, 10, m_height, QSize(width, 30), true);
    grow(30);
    return combo;
}

QLabel* ConfigGroupWidget::addLabel(const QString& text, const QString& tooltip, int width)
{
    auto* label = new QLabel(text, this);
    label->setToolTip(tooltip);
    place(label, 10, m_height, QSize(width == 0 ? textWidth(label, text) + 30 : width, 28), false);
    grow(28);
    return label;
}

AdvancePushButton* ConfigGroupWidget::addButton(const QString& text, const QString& tooltip)
{
    auto* button = new AdvancePushButton(text, this);
    button->setFlat(true);
    button->setToolTip(tooltip);
    button->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #696c77; border-radius:3px;"
                                         " background:#73757c; color:#ffffff; font:10pt;}"
                                         "QPushButton:hover{background:#7c7e86;}"));
    place(button, 10, m_height, QSize(textWidth(button, text) + 40, 28), true);
    grow(28);
    return button;
}

void ConfigGroupWidget::addSpacing(int pixels)
{
    grow(pixels);
}

bool ConfigGroupWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (m_wheelless.contains(watched)) {
        auto* combo = static_cast<QComboBox*>(watched);
        switch (event->type()) {
        case QEvent::Wheel:
            if (combo->focusPolicy() != Qt::WheelFocus) {
                // Not taken here: the wheel goes on to the page's scroll view.
                event->ignore();
                return true;
            }
            break;
        case QEvent::FocusIn:
            combo->setFocusPolicy(Qt::WheelFocus);
            break;
        case QEvent::FocusOut:
            combo->setFocusPolicy(Qt::StrongFocus);
            break;
        default:
            break;
        }
    }
    return QPaintWidget::eventFilter(watched, event);
}

void ConfigGroupWidget::resizeEvent(QResizeEvent* event)
{
    m_title->setFixedWidth(qMax(0, width() - 20));
    QPaintWidget::resizeEvent(event);
}
