#include "qscreenshot.h"

#include "capturestore.h"
#include "chatpicture.h"

#include "messenger/widgets/popupmanager.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

QScreenShot::QScreenShot(QWidget* parent) : QDialog(parent)
{
    qRegisterMetaType<st_screen_shot_config>("st_screen_shot_config");
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The screens are taken before the overlay shows, and the overlay is drawn on that picture:
    // a see-through or faded-out window needs a compositor, and without one it is grabbed
    // itself (grey or black) in place of what lies under it.
    m_desktop = grabDesktop();
    setGeometry(desktopRect());
    setCursor(Qt::CrossCursor);
    installEventFilter(this);
    PopUpManager::Instance()->addPopUp(this);
    show();
    activateWindow();
    raise();
    setFocus();
}

QScreenShot::~QScreenShot() { PopUpManager::Instance()->removePopUp(this); }

QRect QScreenShot::desktopRect()
{
    QRect bounds(0, 0, 1, 1);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        if (geometry.isEmpty())
            break;
        bounds = bounds.united(geometry);
    }
    return bounds;
}

QPixmap QScreenShot::grabDesktop()
{
    const QRect bounds = desktopRect();
    QPixmap desktop(bounds.size());
    desktop.fill(Qt::black);
    QPainter painter(&desktop);
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        if (geometry.isEmpty())
            break;
        // Device pixels of each screen are drawn into its place in logical pixels.
        painter.drawPixmap(QRect(geometry.topLeft() - bounds.topLeft(), geometry.size()), screen->grabWindow(0));
    }
    return desktop;
}

QRect QScreenShot::selection(const QPoint& start, const QPoint& current)
{
    return QRect(qMin(start.x(), current.x()), qMin(start.y(), current.y()), qAbs(current.x() - start.x()),
                 qAbs(current.y() - start.y()));
}

void QScreenShot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawPixmap(rect(), m_desktop);
    QPainterPath veil;
    veil.addRect(rect());
    if (m_pressing) {
        const QRect global = selection(m_start, m_current);
        const QRect local(mapFromGlobal(global.topLeft()), global.size());
        QPainterPath cut;
        cut.addRect(local);
        veil = veil.subtracted(cut);
        painter.setPen(QPen(QColor(QStringLiteral("#F0562D")), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(local);
    }
    painter.fillPath(veil, QColor(255, 255, 255, 125));
}

void QScreenShot::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        done(kCancelled);
        return;
    }
    qDebug() << "press x:" << event->globalPos().x() << "y:" << event->globalPos().y();
    if (!m_pressing) {
        m_pressing = true;
        m_start = event->globalPos();
        m_current = QPoint(0, 0);
    }
}

void QScreenShot::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressing)
        return;
    m_current = event->globalPos();
    repaint();
}

void QScreenShot::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressing)
        return;
    m_pressing = false;
    m_current = event->globalPos();
    qDebug() << "rele x:" << m_current.x() << "y:" << m_current.y();
    const int dx = m_current.x() - m_start.x();
    const int dy = m_current.y() - m_start.y();
    if (qAbs(dx) < m_config.minWidth || qAbs(dy) < m_config.minHeight) {
        qDebug() << "capture size is very small w:" << dx << " h:" << dy;
        done(kTooSmall);
        return;
    }
    const QRect area = selection(m_start, m_current).translated(-desktopRect().topLeft());
    const QPixmap grabbed = m_desktop.copy(area);
    m_start = m_current = QPoint(0, 0);
    done(finishCapture(grabbed));
}

int QScreenShot::finishCapture(const QPixmap& grabbed)
{
    m_captured = grabbed;
    m_thumbnail = QPixmap::fromImage(ChatPicture::thumbnail(grabbed.toImage()));
    bool saved = !grabbed.isNull();
    if (m_config.saveImage)
        saved = saveFile(m_captured, m_config.imagePath) && saved;
    if (m_config.saveThumbnail)
        saved = saveFile(m_thumbnail, m_config.thumbnailPath) && saved;
    if (!saved) {
        // A capture that failed leaves nothing half-saved behind.
        for (QString* path : {&m_config.imagePath, &m_config.thumbnailPath}) {
            CaptureStore::remove(*path);
            path->clear();
        }
    }
    emit signal_CaptureResult(saved, m_config);
    return saved ? kCaptured : kSaveFailed;
}

bool QScreenShot::saveFile(const QPixmap& picture, QString& path) const
{
    if (path.isEmpty())
        return true;
    const QString member = CaptureStore::currentMember();
    const QString file = CaptureStore::reserve(member, path);
    if (file.isEmpty() || !CaptureStore::save(picture.toImage(), file, ChatPicture::formatName(m_config.imageFormat), m_config.quality)) {
        qDebug() << "capture could not be saved";
        path.clear();
        return false;
    }
    path = file;
    return true;
}

void QScreenShot::done(int result)
{
    // The focus leaves while the overlay hides: that must not overwrite how it ended.
    if (m_ended)
        return;
    m_ended = true;
    QDialog::done(result);
}

void QScreenShot::focusOutEvent(QFocusEvent* event)
{
    QDialog::focusOutEvent(event);
    if (isVisible())
        done(kTooSmall);
}

bool QScreenShot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            done(kCancelled);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
