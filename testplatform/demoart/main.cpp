// Draws the demo's pictures: for every game of a games.json, its library cover, its page
// picture, one picture per promotion banner and one per timeline post, each showing the
// game's name, so that the demo looks like a product without shipping anyone's artwork; and a
// profile picture for every member of an accounts.json, with the member's initial.
//
//   hvzu-demoart --games games.json [--accounts accounts.json] --out folder

#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

namespace {

// A hue of its own for every game, from its name.
QColor gameColour(const QString& name, int shift)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    const int hue = (static_cast<uchar>(hash.at(0)) * 360 / 256 + shift) % 360;
    return QColor::fromHsv(hue, 170, 190);
}

bool draw(const QString& file, const QSize& size, const QString& name, const QString& caption, int shift)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, gameColour(name, shift));
    fill.setColorAt(1, gameColour(name, shift + 40).darker(260));
    painter.fillRect(image.rect(), fill);
    // A few soft shapes so the pictures differ beyond their colour.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        painter.setBrush(QColor(255, 255, 255, 18 + 6 * i));
        const int r = size.height() * (2 + i) / 7;
        painter.drawEllipse(QPoint(size.width() * (i + 1) / 6, size.height() * ((i * 37) % 100) / 100), r, r);
    }
    QFont title(QStringLiteral("Noto Sans"));
    title.setBold(true);
    title.setPixelSize(qMax(14, size.height() / 6));
    painter.setFont(title);
    painter.setPen(QColor(0, 0, 0, 120));
    const QRect area = image.rect().adjusted(size.width() / 20, 0, -size.width() / 20, 0);
    painter.drawText(area.translated(2, 2), Qt::AlignCenter | Qt::TextWordWrap, name);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, name);
    if (!caption.isEmpty()) {
        QFont small(QStringLiteral("Noto Sans"));
        small.setPixelSize(qMax(10, size.height() / 14));
        painter.setFont(small);
        painter.drawText(area.adjusted(0, 0, 0, -size.height() / 12), Qt::AlignHCenter | Qt::AlignBottom, caption);
    }
    painter.end();
    return image.save(file, "PNG");
}

// A member's picture: the initial of the nickname on a colour of the member's own.
bool drawAvatar(const QString& file, const QString& nickname)
{
    QImage image(QSize(100, 100), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 100, 100);
    fill.setColorAt(0, gameColour(nickname, 180).lighter(115));
    fill.setColorAt(1, gameColour(nickname, 210).darker(150));
    painter.fillRect(image.rect(), fill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawEllipse(QPoint(70, 24), 38, 38);
    QFont initial(QStringLiteral("Noto Sans"));
    initial.setBold(true);
    initial.setPixelSize(52);
    painter.setFont(initial);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, nickname.left(1).toUpper());
    painter.end();
    return image.save(file, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"games", "the catalogue", "file"});
    parser.addOption({"out", "the folder for the pictures", "folder"});
    parser.addOption({"accounts", "the members, for their profile pictures", "file"});
    parser.process(app);
    QFile in(parser.value("games"));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "hvzu-demoart: cannot read the catalogue\n");
        return 1;
    }
    const QJsonArray games = QJsonDocument::fromJson(in.readAll()).object().value("games").toArray();
    const QDir out(parser.value("out"));
    if (!QDir().mkpath(out.path()))
        return 1;
    bool ok = true;
    for (const QJsonValue& value : games) {
        const QJsonObject game = value.toObject();
        const QString number = QString::number(game.value("game_no").toInt());
        const QString name = game.value("game_name").toString();
        ok = draw(out.filePath("cover_" + number + ".png"), {400, 212}, name, game.value("genre").toString(), 0) && ok;
        ok = draw(out.filePath("home_" + number + ".png"), {1200, 420}, name, game.value("desc").toString(), 20) && ok;
        const QJsonArray banners = game.value("banners").toArray();
        for (int i = 0; i < banners.size(); ++i)
            ok = draw(out.filePath(QString("banner_%1_%2.png").arg(number).arg(i)), {720, 240}, name,
                      banners.at(i).toObject().value("title").toString(), 60 + 30 * i) && ok;
        const QJsonArray posts = game.value("timeline").toArray();
        for (int i = 0; i < posts.size(); ++i)
            ok = draw(out.filePath(QString("timeline_%1_%2.png").arg(number).arg(i)), {320, 180}, name,
                      posts.at(i).toObject().value("msg").toString(), 120 + 30 * i) && ok;
    }
    if (parser.isSet("accounts")) {
        QFile members(parser.value("accounts"));
        if (!members.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "hvzu-demoart: cannot read the accounts\n");
            return 1;
        }
        const QJsonArray accounts = QJsonDocument::fromJson(members.readAll()).object().value("accounts").toArray();
        for (const QJsonValue& value : accounts) {
            const QJsonObject account = value.toObject();
            const QString number = QString::number(qint64(account.value("member_no").toDouble()));
            ok = drawAvatar(out.filePath("avatar_" + number + ".png"), account.value("nickname").toString()) && ok;
        }
    }
    return ok ? 0 : 1;
}
