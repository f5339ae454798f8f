#include "qscreenshotpreviewdlg.h"

#include "chatfont.h"
#include "qimagescrollarea.h"

#include "messenger/core/usageactiontable.h"
#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/contentwidget.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/popupmanager.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSizeGrip>
#include <QStandardPaths>

namespace {

QString fourStep(const QString& stem)
{
    // Transparent behind the picture: the body's white would show around round buttons.
    return HV::MessengerUI::CSS::make4StepImageStyle(stem + QStringLiteral("_nor.png"), stem + QStringLiteral("_nor.png"),
                                                     stem + QStringLiteral("_hover.png"), stem + QStringLiteral("_press.png"))
           + QStringLiteral(" QPushButton{ background: transparent; }");
}

QString documentsFolder()
{
    const QStringList places = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return places.isEmpty() ? QStringLiteral("c:\\") : places.first();
}

} // namespace

QScreenShotPreviewDlg::QScreenShotPreviewDlg(QWidget* parent)
    : ShadowWidget(1, parent, 6, 6, 6, 6, 14, QColor(0, 0, 0, 160), 0), m_min(makeButton("btnMin")),
      m_max(makeButton("btnMax")), m_exit(makeButton("btnExit")), m_origin(makeButton("pbOrigin")),
      m_fit(makeButton("pbFixScreen")), m_scaleDown(makeButton("pbScaleDown")), m_scaleUp(makeButton("pbScaleUp")),
      m_save(makeButton("pbSave")), m_grip(nullptr), m_view(nullptr)
{
    setObjectName(QStringLiteral("QScreenShotPreviewDlg"));
    resize(420, 335);
    setStyleSheet(QStringLiteral("#QScreenShotPreviewDlg{\nbackground-color: rgb(255,255,255);\n}\n"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowIcon(QIcon(getIconImagePath() + QStringLiteral("profile_group.png")));
    setFont(chatFont());
    PopUpManager::Instance()->addPopUp(this);

    QWidget* body = contentWidget();
    m_view = new QImageScrollArea(body);
    m_grip = new QSizeGrip(body);
    // The body's frame style would otherwise box the grip in.
    m_grip->setStyleSheet(QStringLiteral("QSizeGrip{ border: none; background: transparent; }"));
    m_grip->show();
    m_origin->setText(tr("ORIGINAL"));
    m_fit->setText(tr("FIT TO SCREEN"));

    m_min->setStyleSheet(fourStep(QStringLiteral("btn_popup_minimum")));
    m_max->setStyleSheet(fourStep(QStringLiteral("btn_popup_maximum")));
    m_exit->setStyleSheet(fourStep(QStringLiteral("btn_popup_close")));
    m_scaleDown->setStyleSheet(fourStep(QStringLiteral("btn_minus")));
    m_scaleUp->setStyleSheet(fourStep(QStringLiteral("btn_plus")));
    m_scaleDown->setFixedSize(QPixmap(getBtnImagePath() + QStringLiteral("btn_minus_nor.png")).size());
    m_scaleUp->setFixedSize(QPixmap(getBtnImagePath() + QStringLiteral("btn_plus_nor.png")).size());
    styleZoomPill(m_origin);
    styleZoomPill(m_fit);
    QFont mainFont = chatFont(12);
    m_save->setFont(mainFont);
    m_save->setStyleSheet(HV::MessengerUI::CSS::Instance()->getPushButtonStyle("common_ok"));

    connect(m_exit, &QPushButton::clicked, this, &QScreenShotPreviewDlg::slot_OnExit);
    connect(m_max, &QPushButton::clicked, this, &QScreenShotPreviewDlg::slot_OnMax);
    connect(m_min, &QPushButton::clicked, this, &QScreenShotPreviewDlg::slot_OnMin);
    connect(m_origin, &QPushButton::clicked, this, &QScreenShotPreviewDlg::slot_OnOriginSize);
    connect(m_fit, &QPushButton::clicked, this, &QScreenShotPreviewDlg::slot_OnFixSize);
    connect(m_scaleDown, &QPushButton::clicked, this, &QScreenShotPreviewDlg::slot_OnScaleDown);
    connect(m_scaleUp, &QPushButton::clicked, this, &QScreenShotPreviewDlg::slot_OnScaleUp);
    connect(m_save, &QPushButton::clicked, this, &QScreenShotPreviewDlg::slot_OnClose);
    m_min->hide();
    for (QPushButton* button : {m_min, m_max, m_exit, m_origin, m_fit, m_scaleDown, m_scaleUp, m_save})
        button->setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    raise();
    setFocus();
    resizeContent(contentsRectOf());
}

QScreenShotPreviewDlg::~QScreenShotPreviewDlg() { PopUpManager::Instance()->removePopUp(this); }

QPushButton* QScreenShotPreviewDlg::makeButton(const QString& name)
{
    auto* button = new QPushButton(contentWidget());
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void QScreenShotPreviewDlg::styleZoomPill(QPushButton* button)
{
    QFont font = chatFont(12);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral(
        "QPushButton{ background-color: rgba(0, 0, 0, 102); border: 1px solid rgba(255, 255, 255, 127); border-radius: 13px;"
        " color: rgba(255, 255, 255, 204); font-size: 12px; }"
        " QPushButton:hover{ background-color: rgba(0, 0, 0, 153); border: 1px solid rgb(255, 255, 255); color: rgb(255, 255, 255); }"));
    button->setFixedSize(QFontMetrics(font).boundingRect(button->text()).width() + 28, 26);
}

void QScreenShotPreviewDlg::setImageInfo(const PreviewImageInfo& info)
{
    m_info = std::make_unique<PreviewImageInfo>(info);
    if (!m_info->picture.isNull())
        m_view->setPixmap(m_info->picture);
    if (m_info->mode != 0) {
        m_save->setText(tr("SAVE"));
    } else {
        for (QWidget* hidden : std::initializer_list<QWidget*>{m_origin, m_fit, m_scaleDown, m_scaleUp, m_grip})
            hidden->hide();
        m_save->setText(tr("SEND"));
    }
    const QFontMetrics metrics(m_save->font());
    m_save->setFixedSize(qMax(metrics.boundingRect(m_save->text()).width() + 36, 80), 32);
    setMinimumSize(kMinWidth, kMinHeight);
    resizeContent(contentsRectOf());
    m_view->fitToView();
    update();
}

void QScreenShotPreviewDlg::resizeContent(const QRect& contentRect)
{
    if (!m_view)
        return;
    const QRect r(QPoint(0, 0), contentRect.size());
    m_max->setGeometry(r.right() - 60, r.top() + 9, 23, 22);
    m_exit->setGeometry(r.right() - 37, r.top() + 9, 23, 22);
    m_min->setGeometry(r.right() - 74, r.top() + 9, 23, 22);
    m_view->setGeometry(QRect(QPoint(r.left() + 1, r.top() + 39), QPoint(r.right() - 1, r.bottom() - 57)));
    m_view->centerImage();

    const int rowWidth = m_origin->width() + 10 + m_fit->width() + 10 + m_scaleDown->width() + 2 + m_scaleUp->width();
    int x = r.center().x() - rowWidth / 2;
    const int y = r.bottom() - 95;
    m_origin->move(x, y);
    x += m_origin->width() + 10;
    m_fit->move(x, y);
    x += m_fit->width() + 10;
    m_scaleDown->move(x, y + (m_origin->height() - m_scaleDown->height()) / 2);
    x += m_scaleDown->width() + 2;
    m_scaleUp->move(x, y + (m_origin->height() - m_scaleUp->height()) / 2);
    for (QWidget* row : std::initializer_list<QWidget*>{m_origin, m_fit, m_scaleDown, m_scaleUp})
        row->raise();

    m_save->move(r.center().x() - m_save->width() / 2, r.bottom() - 44);
    const QSize grip = m_grip->sizeHint();
    m_grip->setGeometry(r.right() - grip.width(), r.bottom() - grip.height(), grip.width(), grip.height());
}

void QScreenShotPreviewDlg::paintContent(QPainter* painter, const QRect& contentRect)
{
    const QRect r(QPoint(0, 0), contentRect.size());
    painter->setBrush(Qt::white);
    painter->setPen(QColor(QStringLiteral("#E1E1E1")));
    painter->drawLine(r.left() + 1, r.top() + 38, r.right() - 1, r.top() + 38);
    painter->drawLine(r.left() + 1, r.top() + r.height() - 57, r.right() - 1, r.top() + r.height() - 57);
    if (!m_info)
        return;
    QFont title = chatFont(14);
    title.setWeight(QFont::Bold);
    painter->setFont(title);
    painter->setPen(QColor(QStringLiteral("#333333")));
    const QString text = QFontMetrics(title).elidedText(heading(), Qt::ElideRight, width() - 90);
    painter->drawText(QRect(r.left() + 21, r.top() + 19 - 15, width() - 90, 30), Qt::AlignLeft | Qt::AlignVCenter, text);
}

QString QScreenShotPreviewDlg::heading() const
{
    if (!m_info)
        return QString();
    // Sending names whom the picture goes to; viewing names whose picture it is.
    if (m_info->mode != 0)
        return tr("TRANSFER IMAGES OF %1").arg(m_info->name);
    return (m_info->toRoom ? tr("SEND PICTURE TO EVERYONE IN %1") : tr("SEND PICTURE TO %1")).arg(m_info->name);
}

QString QScreenShotPreviewDlg::defaultSaveName(const QString& folder, const QDateTime& time, const QString& format)
{
    return folder + QStringLiteral("/image_") + time.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QLatin1Char('.') + format;
}

bool QScreenShotPreviewDlg::writePicture(const QPixmap& picture, const QString& path, const QString& format)
{
    if (picture.isNull() || path.isEmpty())
        return false;
    QImageWriter writer(path, format.toLatin1());
    return writer.write(picture.toImage());
}

bool QScreenShotPreviewDlg::saveTo(const QString& path)
{
    if (!m_info || m_info->picture.isNull() || path.isEmpty())
        return false;
    sendUsageAction(UsageAction::ChatroomCropSave);
    if (!writePicture(m_info->picture, path, m_info->format)) {
        CommonMsgBox::showMsgBox(this, tr("The picture could not be saved."), 0, tr("Save File"));
        return false;
    }
    done(kSaved);
    return true;
}

void QScreenShotPreviewDlg::slot_OnClose()
{
    if (!m_info || m_info->mode == 0) {
        done(kSend);
        return;
    }
    const QString name = QFileDialog::getSaveFileName(
        nullptr, tr("Save File"), defaultSaveName(documentsFolder(), QDateTime::currentDateTime(), m_info->format),
        QStringLiteral("*.%1").arg(m_info->format));
    if (!name.isEmpty())
        saveTo(name);
}

void QScreenShotPreviewDlg::slot_OnExit() { done(kClosed); }

void QScreenShotPreviewDlg::slot_OnMin() { showMinimized(); }

void QScreenShotPreviewDlg::slot_OnMax()
{
    m_maximised = !m_maximised;
    if (m_maximised)
        showMaximized();
    else
        showNormal();
    m_max->setStyleSheet(fourStep(m_maximised ? QStringLiteral("btn_popup_recover") : QStringLiteral("btn_popup_maximum")));
}

void QScreenShotPreviewDlg::slot_OnOriginSize()
{
    if (m_maximised)
        slot_OnMax();
    if (m_info && !m_info->picture.isNull()) {
        const QMargins margins = shadowMargins();
        resize(m_info->picture.width() + margins.left() + margins.right(),
               m_info->picture.height() + 97 + margins.top() + margins.bottom());
    }
    resizeContent(contentsRectOf());
    m_view->fitToView();
}

void QScreenShotPreviewDlg::slot_OnFixSize() { m_view->fitToView(); }
void QScreenShotPreviewDlg::slot_OnScaleDown() { m_view->zoomOut(); }
void QScreenShotPreviewDlg::slot_OnScaleUp() { m_view->zoomIn(); }

void QScreenShotPreviewDlg::mousePressEvent(QMouseEvent* event)
{
    m_press = event->pos();
    QDialog::mousePressEvent(event);
}

void QScreenShotPreviewDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QRect body = contentsRectOf();
    const QRect titleStrip(body.left(), body.top(), body.width(), 39);
    if ((event->buttons() & Qt::LeftButton) && !isMaximized() && titleStrip.contains(m_press))
        move(event->globalPos() - m_press);
    QDialog::mouseMoveEvent(event);
}

void QScreenShotPreviewDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        done(kClosed);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        ShadowWidget::keyPressEvent(event);
    }
}

void QScreenShotPreviewDlg::showEvent(QShowEvent* event)
{
    resizeContent(contentsRectOf());
    m_view->fitToView();
    ShadowWidget::showEvent(event);
}
