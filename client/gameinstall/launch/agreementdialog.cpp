#include "agreementdialog.h"

#include "gamelauncher.h"
#include "client/gameinstall/rtf/rtfreader.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "client/gameinstall/rtf/textdocumentrtfoutput.h"

#include "client/records/gamedata.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapiuserinfo.h"
#include "client/widgets/dropshadow.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qtransparentscrollbar.h"

#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QFontMetrics>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 514;
constexpr int kSingleHeight = 444;
constexpr int kTripleHeight = 619;
constexpr int kMargin = 7;
const QString kResource = QStringLiteral(":/Agreement/resource/main/agreement/");

QString checkBoxStyle()
{
    QString style = QStringLiteral("QCheckBox { font: 9pt \"Arial\"; color: #878b97; border: none; }");
    for (const auto& [state, image] : {std::pair{"checked", "agreement_checked"}, {"unchecked", "agreement_uncheck"}}) {
        style += QStringLiteral("QCheckBox::indicator:%1 { image: url(%2%3_nor.png); }").arg(state, kResource, image);
        style += QStringLiteral("QCheckBox::indicator:%1:hover { image: url(%2%3_hover.png); }").arg(state, kResource, image);
        style += QStringLiteral("QCheckBox::indicator:%1:pressed { image: url(%2%3_pressed.png); }")
                     .arg(state, kResource, image);
    }
    return style;
}

void readDocument(const QString& path, QTextDocument* document)
{
    RtfReader::Reader reader;
    if (!reader.openFile(path)) {
        qDebug().noquote() << "failed to open file: " + path;
        return;
    }
    RtfReader::TextDocumentRtfOutput output(document);
    reader.parseInto(&output);
}

} // namespace

QList<AgreementDialog::Section> AgreementDialog::sectionsFor(const QString& gameCode, bool* single)
{
    const ServiceEnvironment& environment = serviceEnvironment();
    *single = !gameCode.isEmpty() && gameCode == environment.duskhammerGameNo;
    if (*single)
        return {{QT_TRANSLATE_NOOP("AgreementDialog", "terms of use"),
                 QT_TRANSLATE_NOOP("AgreementDialog", "agree terms of use"), kResource + "agreement_text_dh_1.rtf"}};
    const QString prefix = !gameCode.isEmpty() && gameCode == environment.thornquayGameNo
                               ? QStringLiteral("agreement_text_vq_")
                               : QStringLiteral("agreement_text_");
    return {{QT_TRANSLATE_NOOP("AgreementDialog", "provide informaion agreement"),
             QT_TRANSLATE_NOOP("AgreementDialog", "agree provide informaion"), kResource + prefix + "1.rtf"},
            {QT_TRANSLATE_NOOP("AgreementDialog", "terms of use"),
             QT_TRANSLATE_NOOP("AgreementDialog", "agree terms of use"), kResource + prefix + "2.rtf"},
            {QT_TRANSLATE_NOOP("AgreementDialog", "provide informaion rule"),
             QT_TRANSLATE_NOOP("AgreementDialog", "agree provide information rule"), kResource + prefix + "3.rtf"}};
}

AgreementDialog::AgreementDialog(const QString& gameCode, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
    , m_gameCode(gameCode)
    , m_content(new QWidget(this))
    , m_title(new QLabel(m_content))
    , m_agree(new AdvancePushButton(tr("Agree"), m_content))
    , m_cancel(new AdvancePushButton(tr("Cancel"), m_content))
    , m_close(new AdvancePushButton(m_content))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<Section> sections = sectionsFor(gameCode, &m_single);
    const int height = m_single ? kSingleHeight : kTripleHeight;
    setFixedSize(kWidth, height);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(m_content);
    addDropShadow(m_content);
    m_content->setObjectName(QStringLiteral("agreementContent"));
    m_content->setStyleSheet(QStringLiteral("background-color:%1; color:%2; font: 9pt \"%3\"; border:1px solid #000000;}")
                                 .arg(QStringLiteral("#2c303b"), QStringLiteral("#aaaaaa"), tr("Arial")));

    setWindowTitle(m_single ? tr("Terms of use agreement") : tr("Terms of use and provide information agreement"));
    m_title->setText(windowTitle());
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setGeometry(1, 0, 498, 40);
    m_title->setStyleSheet(QStringLiteral("border:none; border-top:1px solid #000000; color:#ffffff; font:bold 11pt; "
                                          "background-image:url(%1agreement_top_bg.png);")
                               .arg(kResource));

    const QPixmap closeImage(QStringLiteral(":/Config/resource/main/config/btn_close_nor.png"));
    m_close->setFixedSize(closeImage.isNull() ? QSize(30, 30) : closeImage.size());
    m_close->move(465, 2);
    m_close->setStyleSheet(QStringLiteral("QPushButton { border:none; image:url(:/Config/resource/main/config/btn_close_nor.png); }"
                                          "QPushButton:hover { image:url(:/Config/resource/main/config/btn_close_hover.png); }"
                                          "QPushButton:pressed { image:url(:/Config/resource/main/config/btn_close_pressed.png); }"));

    auto* notice = new QLabel(m_content);
    const HvType_Game::GameData* record = SessionContext::gameRecord(gameCode);
    notice->setTextFormat(Qt::PlainText);
    notice->setText(tr("Need to agree for play %1.").arg(record && record->catalogue() ? record->catalogue()->gameName
                                                                                        : QString()));
    notice->setGeometry(1, 60, 498, 24);
    notice->setStyleSheet(QStringLiteral("border:none; color:#878b97; font:bold 9pt \"%1\";").arg(tr("Arial")));

    const int textHeight = m_single ? 165 : 75;
    for (int i = 0; i < sections.size(); ++i)
        addAgreementSection(i, sections.at(i), textHeight);

    const int contentHeight = height - 2 * kMargin;
    m_agree->setFlat(true);
    m_agree->setGeometry(156, contentHeight - 76 + kMargin, 90, 32);
    m_cancel->setFlat(true);
    m_cancel->setGeometry(254, contentHeight - 76 + kMargin, 90, 32);
    m_cancel->setStyleSheet(QStringLiteral("QPushButton { background:#525868; color:#ffffff; border:none; }"
                                           "QPushButton:hover { background:#626777; }"));
    styleAgreeButton();

    connect(m_agree, &QPushButton::clicked, this, &AgreementDialog::buttonClickedAgree);
    connect(m_cancel, &QPushButton::clicked, this, &AgreementDialog::cancel);
    connect(m_close, &QPushButton::clicked, this, &AgreementDialog::cancel);
    QApplication::restoreOverrideCursor();
}

AgreementDialog::~AgreementDialog() = default;

void AgreementDialog::addAgreementSection(int index, const Section& section, int textHeight)
{
    const int top = 151 * index;
    auto* heading = new QLabel(tr(section.heading), m_content);
    heading->setGeometry(30, 97 + top, 469, 17);
    heading->setStyleSheet(QStringLiteral("border:none; color:#e1e1e1; font:bold 10pt \"%1\";").arg(tr("Arial")));

    auto* frame = new QWidget(m_content);
    frame->setGeometry(30, 119 + top, 440, textHeight);
    frame->setStyleSheet(QStringLiteral("background:transparent; border:none; border:1px solid #1c1f28;"));

    auto* text = new QTextBrowser(m_content);
    text->setGeometry(31, 120 + top, 438, textHeight - 2);
    text->setReadOnly(true);
    text->setOpenLinks(false);
    text->setVerticalScrollBar(new QTransparentScrollBar(Qt::Vertical, text));
    auto* document = new QTextDocument(this);
    readDocument(section.document, document);
    text->setDocument(document);

    auto* box = new QCheckBox(tr(section.checkText), m_content);
    box->setStyleSheet(checkBoxStyle());
    box->setCursor(Qt::PointingHandCursor);
    box->move(30, 127 + top + textHeight);
    box->setFixedWidth(QFontMetrics(box->font()).horizontalAdvance(box->text()) + 39);
    connect(box, &QCheckBox::stateChanged, this, &AgreementDialog::onAgreementStateChanged);
    m_checkBoxes.append(box);
}

void AgreementDialog::onAgreementStateChanged(int)
{
    bool all = !m_checkBoxes.isEmpty();
    for (const QCheckBox* box : m_checkBoxes)
        all = all && box->isChecked();
    m_agreed = all;
    styleAgreeButton();
}

void AgreementDialog::styleAgreeButton()
{
    m_agree->setStyleSheet(m_agreed ? QStringLiteral("QPushButton { background:#f0562d; color:#ffffff; border:none; }")
                                    : QStringLiteral("QPushButton { background:#673b37; color:#6b6c73; border:none; }"));
}

void AgreementDialog::buttonClickedAgree()
{
    if (!m_agreed)
        return;
    RemoteLog::Instance().sendLog(QStringLiteral("installdialog.agreement.ok"), QJsonObject());
    const int recorded = WebapiUserinfo::Instance().requestGameTerms(m_gameCode, false);
    accept();
    if (recorded == 1) {
        GameLauncher launcher;
        launcher.checkGamePlay(m_gameCode);
    }
}

void AgreementDialog::cancel()
{
    reject();
    RemoteLog::Instance().sendLog(QStringLiteral("installdialog.agreement.cancel"), QJsonObject());
}

void AgreementDialog::mousePressEvent(QMouseEvent* event)
{
    const QRect titleArea(m_content->mapTo(this, m_title->geometry().topLeft()), m_title->size());
    if (event->button() == Qt::LeftButton && titleArea.contains(event->pos())) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QDialog::mousePressEvent(event);
}

void AgreementDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        m_dragging = false;
    } else if (m_dragging) {
        if (isMaximized()) {
            showNormal();
            m_dragOffset = QPoint(width() / 2, m_title->height() / 2);
        }
        move(event->globalPos() - m_dragOffset);
    }
    QDialog::mouseMoveEvent(event);
}

void AgreementDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void AgreementDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    QPainterPath path;
    path.addRoundedRect(QRectF(m_content->rect()), 5, 5);
    m_content->setMask(QRegion(path.toFillPolygon().toPolygon()));
}
