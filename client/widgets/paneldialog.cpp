#include "paneldialog.h"

#include "dropshadow.h"
#include "roundedmask.h"

#include "platform/os/framelessdrag.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int kMargin = 7;
constexpr int kCornerRadius = 5;

} // namespace

PanelDialog::PanelDialog(const QSize& size, const QString& fontFamily, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_panel(new QWidget(this))
    , m_overlay(new QWidget(this))
{
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    // Frameless: the whole dialog is its caption.
    installEventFilter(new FramelessDrag([this] { return windowHandle(); }, [](const QPoint&) { return true; }, this));

    m_panel->setContentsMargins(0, 0, 0, 0);
    m_panel->setStyleSheet(QStringLiteral("background-color:%1; color:%2; font: 10pt \"%3\"; border:1px solid #000000;}")
                               .arg(QStringLiteral("#2c303b"), QStringLiteral("#aaaaaa"), fontFamily));
    addDropShadow(m_panel, 14, Qt::black, kCornerRadius);
    m_overlay->setStyleSheet(QStringLiteral("background:#5A000000; border:none; padding:0px;"));
    m_overlay->hide();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
}

void PanelDialog::showBusy(bool busy)
{
    m_overlay->setVisible(busy);
    if (busy)
        m_overlay->raise();
    QCoreApplication::processEvents();
}

void PanelDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const QRect inner = contentsRect();
    m_panel->setGeometry(inner);
    m_overlay->setGeometry(inner);
    m_panel->setMask(roundedMask(m_panel->size(), kCornerRadius));
}

void PanelDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}
