#include "eulapage.h"

#include "client/gameinstall/session/gamerecordsource.h"
#include "client/gameinstall/rtf/rtfreader.h"
#include "client/gameinstall/rtf/textdocumentrtfoutput.h"

#include "client/records/gamedata.h"
#include "client/widgets/qautohidescrollbar.h"

#include <QDebug>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>

QString EulaPage::agreementFile(const QString& gameCode)
{
    QString key = QStringLiteral("px");
    if (gameCode == QLatin1String("223"))
        key = QStringLiteral("dh");
    else if (gameCode == QLatin1String("229"))
        key = QStringLiteral("ryle");
    return QStringLiteral(":/Agreement/resource/main/agreement/%1.rtf").arg(key);
}

EulaPage::EulaPage(const QString& gameCode, QWidget* parent)
    : QWidget(parent)
    , m_gameCode(gameCode)
{
    auto* title = new QLabel(tr("User License Agreement"), this);
    title->setStyleSheet(QStringLiteral("font: 12pt; color: #ffffff; border:none;"));
    title->setGeometry(29, 17, 410, title->fontMetrics().height());

    auto* panel = new QWidget(this);
    panel->setStyleSheet(QStringLiteral("background:#1c1f28;"));
    panel->setGeometry(QRect(QPoint(29, 50), QPoint(468, 182)));
    m_text = new QTextEdit(panel);
    m_text->setReadOnly(true);
    m_text->setGeometry(QRect(QPoint(1, 1), QPoint(438, 131)));
    m_text->setStyleSheet(QStringLiteral("QWidget {background:#23262f; border:none; color:#777b88;} QTextEdit "
                                         "{padding-left:15; padding-right:15; padding-top:15; padding-bottom:0;}"));
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBar = new QAutoHideScrollBar(Qt::Vertical, m_text);
    m_scrollBar->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical {width:8px; border:none; background:#1c2025; } QScrollBar::handle:vertical "
        "{background:#51596f; border-radius:4px; min-height:20px;} QScrollBar::add-line:vertical, "
        "QScrollBar::sub-line:vertical {height:0px;}"));
    m_text->setVerticalScrollBar(m_scrollBar);

    const HvType_Game::GameData* game = GameRecordSource::find(gameCode);
    const QString name = game && game->catalogue() ? game->catalogue()->gameName : QString();
    auto* note = new QLabel(tr("You need to accept the End User License Agreement for %1 setup. Please check the "
                               "terms agreed will be installed, please proceed.")
                                .arg(name),
                            this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("font: 9pt; color: #878b97; border:none;"));
    note->setGeometry(29, 192, 410, note->heightForWidth(410));

    rtfConverter(QString(), agreementFile(gameCode));
}

void EulaPage::rtfConverter(QString, QString sRPath)
{
    auto* reader = new RtfReader::Reader(this);
    if (!reader->openFile(sRPath)) {
        qDebug().noquote() << "failed to open file: " + sRPath;
        reader->deleteLater();
        return;
    }
    auto* document = new QTextDocument(this);
    RtfReader::TextDocumentRtfOutput output(document);
    if (reader->parseInto(&output)) {
        m_document = document;
        m_text->setDocument(document);
    }
    reader->deleteLater();
}
