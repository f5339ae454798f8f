// Draws the client's placeholder artwork and tones into the resource folder. The results are
// committed; run this again only to change them:  hvzu_resource_maker <resources folder>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <QtMath>

#include <array>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QString g_root;

const QColor kAccent(0xf0, 0x56, 0x2d);
const QColor kInk(0x33, 0x33, 0x33);
const QColor kDark(0x1e, 0x21, 0x28);
const QColor kMuted(0x87, 0x8b, 0x97);
const QColor kBlue(0x06, 0x9f, 0xee);

enum class State { Normal, Hover, Pressed, Disabled };

QColor shade(const QColor& base, State state)
{
    switch (state) {
    case State::Hover:
        return base.lighter(118);
    case State::Pressed:
        return base.darker(125);
    case State::Disabled:
        return QColor(0x62, 0x66, 0x75);
    default:
        return base;
    }
}

QString pathOf(const QString& relative)
{
    const QString path = g_root + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

void savePng(const QString& relative, const QImage& image)
{
    if (!image.save(pathOf(relative), "PNG"))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(relative));
}

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage drawn(int w, int h, const std::function<void(QPainter&, const QRectF&)>& paint)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p, QRectF(0, 0, w, h));
    return image;
}

void glyphCross(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(QPen(c, qMax(1.5, r.width() / 12), Qt::SolidLine, Qt::RoundCap));
    const QRectF g = r.adjusted(r.width() * 0.32, r.height() * 0.32, -r.width() * 0.32, -r.height() * 0.32);
    p.drawLine(g.topLeft(), g.bottomRight());
    p.drawLine(g.topRight(), g.bottomLeft());
}

void glyphMinimum(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(QPen(c, qMax(1.5, r.width() / 12), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.width() * 0.32, r.height() * 0.6), QPointF(r.width() * 0.68, r.height() * 0.6));
}

void glyphMore(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double d = r.width() / 9;
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(r.center() + QPointF(i * d * 2.2, 0), d / 1.4, d / 1.4);
}

void glyphBell(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath bell;
    const double w = r.width(), h = r.height();
    bell.moveTo(w * 0.28, h * 0.68);
    bell.cubicTo(w * 0.32, h * 0.55, w * 0.28, h * 0.26, w * 0.5, h * 0.24);
    bell.cubicTo(w * 0.72, h * 0.26, w * 0.68, h * 0.55, w * 0.72, h * 0.68);
    bell.closeSubpath();
    p.drawPath(bell);
    p.drawEllipse(QPointF(w * 0.5, h * 0.75), w * 0.07, w * 0.07);
}

void text(QPainter& p, const QRectF& r, const QString& s, const QColor& c, int px, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, s);
}

using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// A flat round button: a soft disc behind a glyph, stronger on hover, darker when pressed.
QImage roundButton(int size, State state, const QColor& glyphColour, const QColor& disc, const Glyph& glyph)
{
    return drawn(size, size, [&](QPainter& p, const QRectF& r) {
        if (state != State::Normal) {
            QColor back = disc;
            back.setAlpha(state == State::Pressed ? 90 : 50);
            p.setPen(Qt::NoPen);
            p.setBrush(back);
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
        }
        glyph(p, r, shade(glyphColour, state));
    });
}

QImage pillButton(int w, int h, State state, const QColor& base, const QString& label, const QString& mark = QString())
{
    return drawn(w, h, [&](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(shade(base, state));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        if (!mark.isEmpty()) {
            text(p, QRectF(8, 0, h, h), mark, Qt::white, h / 2);
            text(p, r.adjusted(h, 0, 0, 0), label, Qt::white, h * 2 / 7 + 2);
        } else {
            text(p, r, label, Qt::white, h * 2 / 7 + 2);
        }
    });
}

QImage checkBox(int size, bool checked, State state, const QColor& on)
{
    return drawn(size, size, [&](QPainter& p, const QRectF& r) {
        const QRectF box = r.adjusted(1, 1, -1, -1);
        const QColor edge = state == State::Disabled ? QColor(0x4a, 0x4d, 0x57) : shade(kMuted, state);
        if (checked) {
            p.setPen(Qt::NoPen);
            p.setBrush(state == State::Disabled ? QColor(0x4a, 0x4d, 0x57) : shade(on, state));
            p.drawRoundedRect(box, 2, 2);
            p.setPen(QPen(Qt::white, size / 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath tick;
            tick.moveTo(size * 0.25, size * 0.52);
            tick.lineTo(size * 0.43, size * 0.7);
            tick.lineTo(size * 0.76, size * 0.32);
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        } else {
            p.setPen(QPen(edge, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        }
    });
}

QImage logo(int w, int h, State state)
{
    return drawn(w, h, [&](QPainter& p, const QRectF& r) {
        const double d = h * 0.8;
        const QRectF mark(h * 0.1, (h - d) / 2, d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(shade(kAccent, state));
        p.drawRoundedRect(mark, d / 4, d / 4);
        text(p, mark, QStringLiteral("Q"), Qt::white, int(d * 0.7));
        text(p, r.adjusted(h, 0, 0, 0), QStringLiteral("QUARN"), state == State::Pressed ? kMuted : QColor(Qt::white),
             int(h * 0.55));
    });
}

QImage background(int w, int h, const QColor& top, const QColor& bottom)
{
    return drawn(w, h, [&](QPainter& p, const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.fillRect(r, g);
    });
}

QImage dot(int size, const QColor& c)
{
    return drawn(size, size, [&](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(r.center(), size / 4.0, size / 4.0);
    });
}

QImage notice(int size, const QColor& c)
{
    return drawn(size, size, [&](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        text(p, r, QStringLiteral("!"), Qt::white, int(size * 0.7));
    });
}

// One frame of the wait ring: twelve spokes, the current one strongest.
QImage spinnerFrame(int size, int frame, const QColor& c)
{
    return drawn(size, size, [&](QPainter& p, const QRectF& r) {
        p.translate(r.center());
        for (int i = 0; i < 12; ++i) {
            QColor spoke = c;
            spoke.setAlphaF(0.15 + 0.85 * (((i - frame + 12) % 12) == 0 ? 1.0 : qMax(0.0, 1.0 - ((frame - i + 12) % 12) / 6.0)));
            p.setPen(QPen(spoke, size / 12.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(0, -size * 0.22), QPointF(0, -size * 0.4));
            p.rotate(30);
        }
    });
}

// --- GIF writing (Qt reads GIF but cannot write it): LZW as GIF decoders expect it ---

QByteArray lzwCompressed(const std::vector<uchar>& indices)
{
    QByteArray out;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](quint32 code, int size) {
        bits |= code << count;
        count += size;
        while (count >= 8) {
            out.append(char(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    };
    const int minCodeSize = 8;
    const quint32 clearCode = 1u << minCodeSize;
    // next[code][byte]: the code of that string followed by the byte, 0 when unknown.
    std::vector<std::array<quint16, 256>> next(4096);
    const auto reset = [&] {
        for (auto& row : next)
            row.fill(0);
    };
    int codeSize = minCodeSize + 1;
    quint32 maxCode = clearCode + 1;
    put(clearCode, codeSize);
    qint32 current = -1;
    for (uchar value : indices) {
        if (current < 0) {
            current = value;
            continue;
        }
        if (next[current][value]) {
            current = next[current][value];
            continue;
        }
        put(quint32(current), codeSize);
        next[current][value] = quint16(++maxCode);
        if (maxCode >= (1u << codeSize))
            ++codeSize;
        if (maxCode == 4095) {
            put(clearCode, codeSize);
            reset();
            codeSize = minCodeSize + 1;
            maxCode = clearCode + 1;
        }
        current = value;
    }
    put(quint32(current), codeSize);
    put(clearCode, codeSize);
    put(clearCode + 1, minCodeSize + 1);
    if (count > 0)
        out.append(char(bits & 0xff));
    return out;
}

void writeGif(const QString& relative, const std::vector<QImage>& frames, int delayCs)
{
    const int w = frames.front().width(), h = frames.front().height();
    // A fixed palette: a 6x6x6 cube and 40 greys.
    std::vector<QRgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; i < 40; ++i)
        palette.push_back(qRgb(i * 255 / 39, i * 255 / 39, i * 255 / 39));
    const auto nearest = [&](QRgb c) {
        int best = 0, bestDistance = INT_MAX;
        for (int i = 0; i < int(palette.size()); ++i) {
            const int dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]), db = qBlue(c) - qBlue(palette[i]);
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return uchar(best);
    };

    QByteArray gif("GIF89a");
    const auto u16 = [&gif](int v) {
        gif.append(char(v & 0xff));
        gif.append(char((v >> 8) & 0xff));
    };
    u16(w);
    u16(h);
    gif.append(char(0xf7));  // global table of 256 entries
    gif.append(char(0));
    gif.append(char(0));
    for (QRgb c : palette) {
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage& frame : frames) {
        const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
        gif.append("\x21\xf9\x04\x00", 4);
        u16(delayCs);
        gif.append(char(0));
        gif.append(char(0));
        gif.append(char(0x2c));
        u16(0);
        u16(0);
        u16(w);
        u16(h);
        gif.append(char(0));
        std::vector<uchar> indices;
        indices.reserve(size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                indices.push_back(nearest(rgb.pixel(x, y)));
        gif.append(char(8));
        const QByteArray data = lzwCompressed(indices);
        for (int i = 0; i < data.size(); i += 255) {
            const QByteArray block = data.mid(i, 255);
            gif.append(char(block.size()));
            gif.append(block);
        }
        gif.append(char(0));
    }
    gif.append(char(0x3b));
    QFile file(pathOf(relative));
    if (file.open(QIODevice::WriteOnly))
        file.write(gif);
}

// --- WAV writing ---

struct Tone
{
    double frequency;
    double seconds;
};

void writeWav(const QString& relative, const std::vector<Tone>& tones, double level)
{
    const int rate = 22050;
    std::vector<qint16> samples;
    for (const Tone& tone : tones) {
        const int n = int(tone.seconds * rate);
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / rate;
            // Short attack and exponential decay, so the tones click neither in nor out.
            const double envelope = qMin(1.0, t / 0.004) * qExp(-t * 6.0 / tone.seconds) * qMin(1.0, (n - i) / (0.004 * rate));
            const double v = tone.frequency > 0 ? qSin(2 * M_PI * tone.frequency * t) * envelope * level : 0.0;
            samples.push_back(qint16(v * 32767));
        }
    }
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&wav](quint16 v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    const quint32 dataBytes = quint32(samples.size() * 2);
    wav.append("RIFF");
    u32(36 + dataBytes);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(dataBytes);
    for (qint16 s : samples)
        u16(quint16(qToLittleEndian(s)));
    QFile file(pathOf(relative));
    if (file.open(QIODevice::WriteOnly))
        file.write(wav);
}

void writeRtf(const QString& relative, const QString& title, const QStringList& paragraphs)
{
    QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 ");
    rtf += "{\\b " + title.toLatin1() + "}\\par\\par ";
    for (const QString& paragraph : paragraphs)
        rtf += paragraph.toLatin1() + "\\par\\par ";
    rtf += "}";
    QFile file(pathOf(relative));
    if (file.open(QIODevice::WriteOnly))
        file.write(rtf);
}

const char* stateSuffix(State state, const char* pressedName)
{
    switch (state) {
    case State::Hover:
        return "hover";
    case State::Pressed:
        return pressedName;
    default:
        return "nor";
    }
}

void buttonSet(const QString& prefix, const char* pressedName, const std::function<QImage(State)>& make)
{
    for (State s : {State::Normal, State::Hover, State::Pressed})
        savePng(prefix + QLatin1String(stateSuffix(s, pressedName)) + QStringLiteral(".png"), make(s));
}

void makeMainWindow()
{
    const QString main = QStringLiteral("MainWindow/resource/main/");
    buttonSet(main + "btn_popup_close_", "press", [](State s) { return roundButton(24, s, QColor(0x99, 0x99, 0x99), kInk, glyphCross); });
    savePng(main + "btn_close_off.png", roundButton(24, State::Normal, kMuted, Qt::white, glyphCross));
    savePng(main + "btn_close_over.png", roundButton(24, State::Hover, kMuted, Qt::white, glyphCross));
    savePng(main + "btn_close_press.png", roundButton(24, State::Pressed, kMuted, Qt::white, glyphCross));
    for (const auto& [name, state] : {std::pair{"nor", State::Normal}, {"hover", State::Hover}, {"press", State::Pressed}, {"focus", State::Hover}})
        savePng(main + "btn_gnb_notice_" + name + ".png",
                roundButton(32, state, QString(name) == "focus" ? kAccent : kMuted, Qt::white, glyphBell));
    buttonSet(main + "btn_noticemore_", "pressed", [](State s) { return roundButton(20, s, kMuted, kInk, glyphMore); });
    // One reader names the hover picture without its extension.
    QFile::remove(pathOf(main + "btn_noticemore_hover"));
    QFile::copy(pathOf(main + "btn_noticemore_hover.png"), pathOf(main + "btn_noticemore_hover"));
    buttonSet(main + "quarn_logo_", "pressed", [](State s) { return logo(120, 28, s); });
    savePng(main + "default_profile_28x28.png", drawn(28, 28, [](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc9, 0xcc, 0xd3));
        p.drawEllipse(r);
        p.setBrush(QColor(0xf4, 0xf5, 0xf7));
        p.drawEllipse(QPointF(14, 11), 5, 5);
        p.drawEllipse(QRectF(5, 18, 18, 14));
    }));
    savePng(main + "default_bg_1200x768.png", background(1200, 768, QColor(0x2a, 0x2e, 0x38), kDark));
    savePng(main + "tirn7_popup_bg.png", drawn(320, 160, [](QPainter& p, const QRectF& r) {
        p.setPen(QPen(QColor(0x3a, 0x3e, 0x48), 1));
        p.setBrush(QColor(0x23, 0x26, 0x2e, 240));
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        p.fillRect(QRectF(0, 0, r.width(), 3), kAccent);
        text(p, QRectF(20, 14, 120, 30), QStringLiteral("QUARN"), kMuted, 14);
    }));
    savePng(main + "blit_dot.png", dot(8, kMuted));
    savePng(main + "ic_notice.png", notice(14, kAccent));
    savePng(main + "ic_notice_default.png", notice(14, QColor(0xbb, 0xbb, 0xbb)));
    savePng(main + "ic_notice_unconfirmed.png", notice(14, kBlue));
    drawn(48, 48, [](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 10, 10);
        text(p, r, QStringLiteral("Q"), Qt::white, 32);
    }).save(pathOf(main + "HVZU.ico"), "ICO");

    std::vector<QImage> splash;
    for (int i = 0; i < 12; ++i) {
        splash.push_back(drawn(400, 240, [i](QPainter& p, const QRectF& r) {
            p.fillRect(r, kDark);
            p.save();
            p.translate(0, 60);
            QImage mark = logo(240, 56, State::Normal);
            p.drawImage(QPointF((400 - 240) / 2.0, 0), mark);
            p.restore();
            p.fillRect(QRectF(100, 170, 200, 3), QColor(0x3a, 0x3e, 0x48));
            p.fillRect(QRectF(100 + i * 200 / 12.0, 170, 200 / 6.0, 3), kAccent);
        }));
    }
    writeGif(main + "splash.gif", splash, 8);
    std::vector<QImage> waiting;
    for (int i = 0; i < 12; ++i)
        waiting.push_back(drawn(32, 32, [i](QPainter& p, const QRectF& r) {
            p.fillRect(r, Qt::white);
            p.drawImage(0, 0, spinnerFrame(32, i, kAccent));
        }));
    writeGif(main + "waiting.gif", waiting, 6);
}

void makeLoading()
{
    for (int i = 1; i <= 12; ++i)
        savePng(QStringLiteral("Loading/resource/main/loading/%1.png").arg(i), spinnerFrame(58, i - 1, kAccent));
}

void makeLogin()
{
    const QString upper = QStringLiteral("Login/resource/main/Login/");
    buttonSet(upper + "btn_close_", "pressed", [](State s) { return roundButton(24, s, kMuted, Qt::white, glyphCross); });
    for (State s : {State::Normal, State::Hover, State::Pressed}) {
        const QString name = s == State::Pressed ? QStringLiteral("Pressed") : QLatin1String(stateSuffix(s, ""));
        savePng(upper + "btn_minimum_" + name + ".png", roundButton(24, s, kMuted, Qt::white, glyphMinimum));
    }
    buttonSet(upper + "btn_login_", "pressed", [](State s) { return pillButton(300, 44, s, kAccent, QString()); });
    buttonSet(upper + "btn_google_", "pressed", [](State s) {
        return pillButton(146, 36, s, QColor(0xdb, 0x44, 0x37), QStringLiteral("Google"), QStringLiteral("G"));
    });
    buttonSet(upper + "btn_facebook_", "pressed", [](State s) {
        return pillButton(146, 36, s, QColor(0x3b, 0x59, 0x98), QStringLiteral("Facebook"), QStringLiteral("f"));
    });
    savePng(upper + "checkbox_nor.png", checkBox(14, false, State::Normal, kAccent));
    savePng(upper + "checkbox_disable.png", checkBox(14, false, State::Disabled, kAccent));
    for (State s : {State::Normal, State::Hover, State::Pressed}) {
        savePng(upper + "checkbox_checked_" + stateSuffix(s, "pressed") + ".png", checkBox(14, true, s, kAccent));
        savePng(upper + "checkbox_uncheck_" + stateSuffix(s, "pressed") + ".png", checkBox(14, false, s, kAccent));
    }
    savePng(upper + "quarn_logo.png", logo(180, 42, State::Normal));
    const auto field = [](State s) {
        return drawn(300, 44, [s](QPainter& p, const QRectF& r) {
            p.setPen(QPen(s == State::Hover ? kAccent : QColor(0x3a, 0x3e, 0x48), 1));
            p.setBrush(QColor(0x16, 0x18, 0x1d));
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        });
    };
    savePng(upper + "inputbox_nor.png", field(State::Normal));
    savePng(upper + "inputbox_hover.png", field(State::Hover));
    savePng(upper + "ic_login_email.png", drawn(18, 18, [](QPainter& p, const QRectF& r) {
        p.setPen(QPen(kMuted, 1.4));
        p.drawRoundedRect(r.adjusted(2, 4, -2, -4), 1.5, 1.5);
        p.drawPolyline(QPolygonF({QPointF(2.5, 5), QPointF(9, 10), QPointF(15.5, 5)}));
    }));
    savePng(upper + "ic_login_pw.png", drawn(18, 18, [](QPainter& p, const QRectF&) {
        p.setPen(QPen(kMuted, 1.4));
        p.drawRoundedRect(QRectF(3.5, 8, 11, 8), 1.5, 1.5);
        p.drawArc(QRectF(5.5, 2.5, 7, 9), 0, 180 * 16);
    }));

    const QString lower = QStringLiteral("Login/resource/main/login/");
    savePng(lower + "bnr_pb.png", background(300, 60, QColor(0x2f, 0x33, 0x3d), QColor(0x25, 0x28, 0x30)));
    savePng(lower + "btn_pb_gohome.png", roundButton(20, State::Normal, kMuted, Qt::white, glyphMore));
    savePng(lower + "img_otp.png", drawn(64, 64, [](QPainter& p, const QRectF& r) {
        p.setPen(QPen(kAccent, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(14, 6, -14, -6), 6, 6);
        text(p, r, QStringLiteral("***"), kAccent, 14);
    }));
    savePng(lower + "otp_div.png", drawn(300, 1, [](QPainter& p, const QRectF& r) { p.fillRect(r, QColor(0x3a, 0x3e, 0x48)); }));
    const auto otpField = [](bool hover) {
        return drawn(300, 44, [hover](QPainter& p, const QRectF& r) {
            p.setPen(QPen(hover ? kAccent : QColor(0x3a, 0x3e, 0x48), 1));
            p.setBrush(QColor(0x16, 0x18, 0x1d));
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        });
    };
    savePng(lower + "otp_inputbox_nor.png", otpField(false));
    savePng(lower + "otp_inputbox_hover.png", otpField(true));
    savePng(lower + "quarn_logo_otp.png", logo(150, 36, State::Normal));
}

void makeGamePage()
{
    const QString page = QStringLiteral("GamePage/resource/gamepage/");
    buttonSet(page + "btn_close_", "pressed", [](State s) { return roundButton(24, s, Qt::white, Qt::white, glyphCross); });
    for (State s : {State::Normal, State::Hover, State::Pressed}) {
        const QString name = s == State::Pressed ? QStringLiteral("Pressed") : QLatin1String(stateSuffix(s, ""));
        savePng(page + "btn_minimum_" + name + ".png", roundButton(24, s, Qt::white, Qt::white, glyphMinimum));
    }
    buttonSet(page + "btn_more_", "pressed", [](State s) { return roundButton(24, s, Qt::white, Qt::white, glyphMore); });
    savePng(page + "progress_bg.png", drawn(400, 6, [](QPainter& p, const QRectF& r) { p.fillRect(r, QColor(0x3a, 0x3e, 0x48)); }));
    savePng(page + "progress_on.png", drawn(8, 6, [](QPainter& p, const QRectF& r) { p.fillRect(r, kAccent); }));
    savePng(page + "progress_effect_on.png", drawn(24, 6, [](QPainter& p, const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, kAccent);
        g.setColorAt(1, QColor(0xff, 0xb3, 0x9c));
        p.fillRect(r, g);
    }));
}

void makeInstallAndAgreement()
{
    const QImage band = background(500, 40, QColor(0x2f, 0x33, 0x3d), QColor(0x25, 0x28, 0x30));
    savePng(QStringLiteral("Install/resource/main/install/agreement_top_bg.png"), band);
    savePng(QStringLiteral("Install/resource/main/install/blit_dot.png"), dot(8, kMuted));
    const QString agreement = QStringLiteral("Agreement/resource/main/agreement/");
    savePng(agreement + "agreement_top_bg.png", band);
    for (State s : {State::Normal, State::Hover, State::Pressed}) {
        savePng(agreement + "agreement_checked_" + stateSuffix(s, "pressed") + ".png", checkBox(14, true, s, kAccent));
        savePng(agreement + "agreement_uncheck_" + stateSuffix(s, "pressed") + ".png", checkBox(14, false, s, kAccent));
    }
    const QStringList terms = {
        QStringLiteral("This placeholder text stands where the service's terms are shown."),
        QStringLiteral("By installing the game you agree to the terms of use of the service.")};
    const QStringList information = {
        QStringLiteral("This placeholder text stands where the consent to provide information is shown."),
        QStringLiteral("The game's operator receives your member number and nickname.")};
    for (const char* key : {"px", "dh", "ryle"})
        writeRtf(agreement + key + ".rtf", QStringLiteral("Terms of use"), terms);
    writeRtf(agreement + "agreement_text_dh_1.rtf", QStringLiteral("Terms of use"), terms);
    writeRtf(agreement + "agreement_text_vq_1.rtf", QStringLiteral("Provide information agreement"), information);
    writeRtf(agreement + "agreement_text_vq_2.rtf", QStringLiteral("Terms of use"), terms);
    writeRtf(agreement + "agreement_text_vq_3.rtf", QStringLiteral("Privacy policy"), information);
    writeRtf(agreement + "agreement_text_1.rtf", QStringLiteral("Provide information agreement"), information);
    writeRtf(agreement + "agreement_text_2.rtf", QStringLiteral("Terms of use"), terms);
    writeRtf(agreement + "agreement_text_3.rtf", QStringLiteral("Privacy policy"), information);
}

void makeConfig()
{
    const QString config = QStringLiteral("Config/resource/main/config/");
    buttonSet(config + "btn_close_", "pressed", [](State s) { return roundButton(24, s, kMuted, Qt::white, glyphCross); });
    for (State s : {State::Normal, State::Hover, State::Disabled}) {
        const char* name = s == State::Disabled ? "disable" : stateSuffix(s, "");
        savePng(config + "setting_checked_" + name + ".png", checkBox(15, true, s, kAccent));
        savePng(config + "setting_uncheck_" + name + ".png", checkBox(15, false, s, kAccent));
    }
    savePng(config + "checkbox_off.png", checkBox(15, false, State::Normal, kAccent));
    savePng(config + "checkbox_over.png", checkBox(15, false, State::Hover, kAccent));
    savePng(config + "checkbox_deact_off.png", checkBox(15, false, State::Disabled, kAccent));
    savePng(config + "checkbox_on.png", checkBox(15, true, State::Normal, kAccent));
    savePng(config + "check_on_over.png", checkBox(15, true, State::Hover, kAccent));
    savePng(config + "checkbox_deact_on.png", checkBox(15, true, State::Disabled, kAccent));
    const auto select = [](bool hover) {
        return drawn(200, 30, [hover](QPainter& p, const QRectF& r) {
            p.setPen(QPen(hover ? kAccent : QColor(0xce, 0xce, 0xce), 1));
            p.setBrush(Qt::white);
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            p.setPen(Qt::NoPen);
            p.setBrush(kMuted);
            p.drawPolygon(QPolygonF({QPointF(178, 12), QPointF(188, 12), QPointF(183, 18)}));
        });
    };
    savePng(config + "selectbox_nor.png", select(false));
    savePng(config + "selectbox_hover.png", select(true));
}

void makeSounds()
{
    const QString sound = QStringLiteral("MIRT/resource/sound/");
    writeWav(sound + "button_normal_hover.wav", {{1760, 0.04}}, 0.25);
    writeWav(sound + "button_normal_click.wav", {{1320, 0.06}}, 0.4);
    writeWav(sound + "button_click_miss.wav", {{440, 0.08}}, 0.35);
    writeWav(sound + "popup_normal.wav", {{880, 0.09}, {1175, 0.14}}, 0.4);
    writeWav(sound + "popup_warn.wav", {{587, 0.12}, {440, 0.2}}, 0.45);
    writeWav(sound + "game_start.wav", {{523, 0.1}, {659, 0.1}, {784, 0.22}}, 0.4);
    writeWav(sound + "end_update.wav", {{784, 0.1}, {1047, 0.25}}, 0.4);
    writeWav(sound + "receive_notice.wav", {{1047, 0.08}, {0, 0.03}, {1397, 0.16}}, 0.4);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: hvzu_resource_maker <resources folder>\n");
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    makeMainWindow();
    makeLoading();
    makeLogin();
    makeGamePage();
    makeInstallAndAgreement();
    makeConfig();
    makeSounds();
    return 0;
}
