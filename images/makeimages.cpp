// Draws the start window's banner and the editors' car pictures into a folder:
//   makeimages <folder>     writes banner.png (580 x 90), nascar.png and indycar.png (210 x 58)
// The pictures are committed; this program is built only to draw them again.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <numbers>

namespace {

QFont font(qreal pixels, bool italic)
{
    QFont f;
    // The first family installed is used, so the width of the text depends on the machine;
    // banner() measures it for that reason.
    f.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans")});
    // Pixels, not points, keep the text the same size whatever the screen's resolution. Qt takes a
    // whole number above 0 here.
    f.setPixelSize(qRound(pixels));
    f.setBold(true);
    f.setItalic(italic);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

// A picture of the given size, transparent where `paint` leaves it.
QImage draw(int width, int height, void (*paint)(QPainter&))
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds arbitrary pixels until it is filled, and the car pictures leave most of
    // theirs unpainted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p);
    return image;
}

// A tyre seen from the side: rubber, a rim and its lug nuts.
void wheel(QPainter& p, QPointF centre, qreal radius, const QColor& rim)
{
    // Painted from the outside in, each disc covering the middle of the one before. Pen and brush
    // are left changed, so callers set their own afterwards.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x16, 0x16, 0x18));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(0x3a, 0x3a, 0x40), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius - 1.5, radius - 1.5);
    // The bright point sits up and to the left of the centre. For a radius of 11 the gradient
    // reaches 6.8 and the rim 6.4, so the lower right edge is past its end and keeps the plain rim
    // colour.
    QRadialGradient shine(centre - QPointF(1.5, 1.5), radius * 0.62);
    shine.setColorAt(0, rim.lighter(160));
    shine.setColorAt(1, rim);
    // Without this the rim, nuts and hub would get the grey outline of the tyre's ring.
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    const qreal r = radius * 0.58;
    p.drawEllipse(centre, r, r);
    p.setBrush(QColor(0x20, 0x20, 0x24));
    for (int i = 0; i < 5; ++i) {
        // Five nuts, 72 degrees apart, the first to the right of the centre. On a tyre of radius
        // 11 they lie 3.5 from the centre.
        const qreal a = 2 * std::numbers::pi * i / 5;
        p.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * r * 0.55, 0.9, 0.9);
    }
    p.drawEllipse(centre, r * 0.22, r * 0.22);
}

// Draws a round, fading disc and flattens it to 7% of its height. From 4 to 206 the half width is
// 101, so the shadow reaches about 7 above and below `y`; what falls below the picture is cut off.
void groundShadow(QPainter& p, qreal left, qreal right, qreal y)
{
    QRadialGradient g(QPointF((left + right) / 2, y), (right - left) / 2);
    g.setColorAt(0, QColor(0, 0, 0, 90));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    // The scaling has to happen about the shadow's own centre. Points go through these calls from
    // the last to the first: moved to the origin, flattened, moved back. Scaling alone would also
    // pull `y` towards the top of the picture.
    p.translate((left + right) / 2, y);
    p.scale(1.0, 0.07);
    p.translate(-(left + right) / 2, -y);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF((left + right) / 2, y), (right - left) / 2, (right - left) / 2);
    p.restore();
}

void roundel(QPainter& p, QPointF centre, qreal radius, const QString& number)
{
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 0.8));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);
    // Text is drawn with the pen, not the brush, so the white fill does not affect the number.
    p.setPen(QColor(0x10, 0x10, 0x10));
    // The digit's height follows the disc: a radius of 8.5 gives 12.3, rounded to 12 pixels, and
    // 5.6 gives 8.
    p.setFont(font(radius * 1.45, false));
    p.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
               Qt::AlignCenter, number);
}

// Top and bottom are heights in the picture, not in the panel. The pure colour lies 45% of the way
// down, nearer the top, so the dark part is the longer one.
QLinearGradient bodyShade(qreal top, qreal bottom, const QColor& c)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, c.lighter(135));
    g.setColorAt(0.45, c);
    g.setColorAt(1, c.darker(150));
    return g;
}

// A body panel in its colour, lit from above, with a darker edge.
void shaded(QPainter& p, const QPainterPath& panel, const QColor& c, qreal edge)
{
    // The shading spans the panel's own height, so a low panel gets the full range from light to
    // dark too. `edge` is a percentage for darker(): 220 divides the brightness by 2.2.
    const QRectF box = panel.boundingRect();
    p.setPen(QPen(c.darker(edge), 0.9));
    p.setBrush(bodyShade(box.top(), box.bottom(), c));
    p.drawPath(panel);
}

// The stock car's body in profile, cut out around the wheels at `rear` and `front`.
QPainterPath stockCarBody(QPointF rear, QPointF front, qreal arch)
{
    QPainterPath body;
    body.moveTo(5, 46);
    body.lineTo(5, 28);
    body.quadTo(5, 23.5, 10, 23);
    body.lineTo(60, 21);
    body.cubicTo(70, 15, 80, 9, 92, 8);
    body.lineTo(124, 7.5);
    body.cubicTo(134, 8, 143, 15, 152, 20.5);
    body.cubicTo(175, 22, 192, 24, 200, 27.5);
    body.quadTo(205, 30, 205, 35);
    body.lineTo(205, 44);
    body.lineTo(199, 47.5);
    body.lineTo(front.x() + arch + 0.5, 47.5);
    body.arcTo(QRectF(front - QPointF(arch, arch), QSizeF(2 * arch, 2 * arch)), -14, 208);
    body.lineTo(rear.x() + arch, 47.5);
    body.arcTo(QRectF(rear - QPointF(arch, arch), QSizeF(2 * arch, 2 * arch)), -14, 208);
    body.lineTo(5, 47.5);
    body.closeSubpath();
    return body;
}

// The stock car's band, glass, spoiler, splitter, decal and seams over its `body`.
void stockCarDetails(QPainter& p, const QPainterPath& body, const QColor& red)
{
    // A white band along the flank, kept inside the body.
    p.save();
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xf4, 0xf0));
    p.drawPolygon(QPolygonF({{0, 31}, {210, 33}, {210, 37}, {0, 35}}));
    p.setBrush(QColor(0x1d, 0x3c, 0x8e));
    p.drawPolygon(QPolygonF({{0, 37}, {210, 39}, {210, 41}, {0, 39}}));
    p.restore();

    // Glass: the fastback rear window and the side window with its pillar.
    QPainterPath glass;
    glass.moveTo(66, 20.5);
    glass.cubicTo(74, 15, 82, 11, 93, 10.3);
    glass.lineTo(123, 9.8);
    glass.cubicTo(131, 10.5, 139, 15, 146, 20.2);
    glass.closeSubpath();
    QLinearGradient tint(0, 10, 0, 21);
    tint.setColorAt(0, QColor(0x9c, 0xb4, 0xc8));
    tint.setColorAt(1, QColor(0x2a, 0x34, 0x44));
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 0.7));
    p.setBrush(tint);
    p.drawPath(glass);
    p.setPen(QPen(red.darker(130), 2.2));
    p.drawLine(QPointF(97, 10.5), QPointF(94, 20.5));

    // Rear spoiler blade, front splitter, headlight decal and door seam.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x22, 0x26));
    p.drawPolygon(QPolygonF({{5, 24}, {7.5, 15.5}, {10.5, 15.5}, {11, 23}}));
    p.drawRect(QRectF(186, 46.5, 19, 1.8));
    p.setBrush(QColor(0xe8, 0xe8, 0xe0));
    p.drawPolygon(QPolygonF({{192, 27.5}, {201, 29}, {202.5, 32}, {193, 31}}));
    p.setPen(QPen(red.darker(170), 0.6));
    p.drawLine(QPointF(72, 22), QPointF(72, 46));
    p.drawLine(QPointF(136, 21), QPointF(136, 46));
}

// A stock car in profile, nose to the right.
void stockCar(QPainter& p)
{
    const QPointF rear(45, 44), front(163, 44);
    const qreal tyre = 11, arch = 13.5;
    groundShadow(p, 4, 206, 55);
    const QPainterPath body = stockCarBody(rear, front, arch);
    const QColor red(0xc4, 0x1c, 0x22);
    shaded(p, body, red, 220);
    stockCarDetails(p, body, red);

    roundel(p, QPointF(104, 31), 8.5, QStringLiteral("7"));

    wheel(p, rear, tyre, QColor(0x6c, 0x6c, 0x72));
    wheel(p, front, tyre, QColor(0x6c, 0x6c, 0x72));
}

// The open-wheel car's suspension arms and rear wing, drawn first: the body and the wheels
// cover their ends.
void openWheelBack(QPainter& p, QPointF rear, QPointF front, const QColor& blue,
                   const QColor& yellow, const QColor& dark)
{
    // Suspension arms.
    p.setPen(QPen(dark, 1.1));
    p.drawLine(QPointF(128, 36), front + QPointF(0, -3));
    p.drawLine(QPointF(128, 44), front + QPointF(0, 1));
    p.drawLine(QPointF(66, 35), rear + QPointF(0, -4));
    p.drawLine(QPointF(66, 44), rear + QPointF(0, 1));

    // Rear wing: the pylon, then the end plate that hides the elements.
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawPolygon(QPolygonF({{15, 20}, {19, 20}, {27, 37}, {23, 38}}));
    p.setPen(QPen(blue.darker(220), 0.8));
    p.setBrush(bodyShade(4, 27, blue.darker(115)));
    p.drawPolygon(QPolygonF({{3, 4}, {27, 4}, {27, 19}, {21, 26}, {3, 26}}));
    p.setPen(Qt::NoPen);
    p.setBrush(yellow);
    p.drawRect(QRectF(6, 8, 18, 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 13, 15, 2));
}

// The open-wheel car's engine cover, tub, nose and sidepod.
void openWheelBody(QPainter& p, const QColor& blue, const QColor& yellow)
{
    // Engine cover rising to the airbox over the driver's head, the tub and the long nose.
    QPainterPath body;
    body.moveTo(24, 38);
    body.lineTo(30, 33);
    body.cubicTo(55, 27, 75, 18, 86, 14);
    body.lineTo(94, 13.5);
    body.lineTo(96, 22);
    body.lineTo(116, 27.5);
    body.cubicTo(132, 29, 150, 33, 176, 38);
    body.cubicTo(190, 40.5, 198, 41.5, 203, 43);
    body.lineTo(203, 45);
    body.lineTo(146, 46);
    body.lineTo(58, 46.5);
    body.lineTo(28, 43);
    body.closeSubpath();
    shaded(p, body, blue, 200);

    // Sidepod with its intake, in the second colour.
    QPainterPath pod;
    pod.moveTo(60, 34);
    pod.cubicTo(80, 31, 105, 30.5, 124, 32);
    pod.quadTo(128, 32.5, 128, 36);
    pod.lineTo(128, 45.5);
    pod.lineTo(60, 46);
    pod.closeSubpath();
    shaded(p, pod, yellow, 160);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x14, 0x14, 0x18));
    p.drawRoundedRect(QRectF(124.5, 34, 3, 9), 1.2, 1.2);
}

// The open-wheel car's airbox, driver, cockpit, nose tip and front wing.
void openWheelCockpit(QPainter& p, const QColor& blue, const QColor& yellow, const QColor& dark)
{
    // Airbox mouth, helmet with visor, cockpit rim.
    p.setBrush(QColor(0x10, 0x10, 0x14));
    p.drawPolygon(QPolygonF({{88.5, 14.5}, {93.5, 14.2}, {94.5, 19}, {89.5, 19.3}}));
    QRadialGradient shell(QPointF(103, 21), 7);
    shell.setColorAt(0, Qt::white);
    shell.setColorAt(1, QColor(0xd8, 0x24, 0x24));
    p.setBrush(shell);
    p.drawEllipse(QPointF(104.5, 23.5), 6.3, 6);
    p.setBrush(QColor(0x18, 0x20, 0x30));
    p.drawRoundedRect(QRectF(105, 21, 6.2, 3), 1.2, 1.2);
    p.setBrush(dark);
    p.drawPolygon(QPolygonF({{95.5, 26}, {121, 28.5}, {121, 30.5}, {95.5, 28.5}}));

    // Nose tip in the second colour, the front wing with its end plate.
    p.setBrush(yellow);
    p.drawPolygon(QPolygonF({{186, 40.3}, {203, 43}, {203, 45}, {186, 45.3}}));
    p.setBrush(dark);
    p.drawRect(QRectF(176, 46.3, 31, 2.4));
    p.setBrush(blue.darker(130));
    p.drawRoundedRect(QRectF(199, 41, 7, 8.5), 1.5, 1.5);
}

// An open-wheel car in profile, nose to the right.
void openWheelCar(QPainter& p)
{
    const QPointF rear(43, 41.5), front(161, 43.5);
    const qreal rearTyre = 13, frontTyre = 11;
    const QColor blue(0x1b, 0x3f, 0x9a), yellow(0xf2, 0xc2, 0x1a), dark(0x1e, 0x1e, 0x22);
    groundShadow(p, 12, 208, 55);
    openWheelBack(p, rear, front, blue, yellow, dark);
    openWheelBody(p, blue, yellow);
    openWheelCockpit(p, blue, yellow, dark);

    roundel(p, QPointF(94, 39), 5.6, QStringLiteral("5"));

    // The wheels stand outside the body.
    wheel(p, rear, rearTyre, QColor(0x9a, 0x9a, 0xa2));
    wheel(p, front, frontTyre, QColor(0x9a, 0x9a, 0xa2));
}

// The banner's night sky with speed streaks, and the kerb along its bottom edge.
void bannerGround(QPainter& p, int width, int height, qreal kerbTop)
{
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(0x14, 0x22, 0x3c));
    sky.setColorAt(1, QColor(0x08, 0x0c, 0x16));
    p.fillRect(QRect(0, 0, width, height), sky);

    // Speed streaks behind the name.
    for (int i = 0; i < 6; ++i) {
        const qreal y = 14 + i * 9.5;
        QLinearGradient streak(150, 0, 420, 0);
        streak.setColorAt(0, QColor(255, 255, 255, 0));
        streak.setColorAt(0.5, QColor(255, 255, 255, 28 + 6 * (i % 3)));
        streak.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(QPen(QBrush(streak), 1.0 + (i % 2)));
        p.drawLine(QPointF(150 + 12 * (i % 3), y), QPointF(420 - 18 * (i % 2), y));
    }

    // The kerb along the bottom edge: red and white blocks.
    for (int i = -1; i * 22 < width + 22; ++i) {
        const qreal x = i * 22;
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 ? QColor(0xd4, 0x1e, 0x26) : QColor(0xf2, 0xf2, 0xee));
        p.drawPolygon(QPolygonF(
            {{x + 6, kerbTop}, {x + 28, kerbTop}, {x + 22, qreal(height)}, {x, qreal(height)}}));
    }
}

// A chequered flag on a pole at `poleX`, waving.
void chequeredFlag(QPainter& p, qreal poleX, qreal kerbTop)
{
    const qreal flagTop = 10, cell = 10.5;
    const int columns = 8, rows = 5;
    p.setPen(QPen(QColor(0xc8, 0xc8, 0xd0), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(poleX, flagTop - 3), QPointF(poleX - 10, kerbTop - 3));
    const auto at = [&](qreal c, qreal r) {
        const qreal x = poleX + c * cell;
        const qreal wave = 4.0 * std::sin(c * 0.85) * (c / columns);
        return QPointF(x, flagTop + r * cell * (1.0 - 0.04 * c) + wave + c * 1.1);
    };
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const qreal shade = 0.82 + 0.18 * std::cos(c * 0.85);
            const int light = qBound(0, int(245 * shade), 255);
            p.setBrush((c + r) % 2 ? QColor(0x14, 0x14, 0x16) : QColor(light, light, light));
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1)}));
        }
    }
}

// The name and what it is for, with a shadow, left of the pole at `poleX`.
void bannerName(QPainter& p, qreal poleX)
{
    const QFont title = font(54, true);
    const QFont line = font(13, false);
    const QString name = QStringLiteral("Pado");
    const QString what = QStringLiteral("Car setups for NASCAR Racing and IndyCar Racing II");
    const qreal left = 22;
    const qreal room = poleX - 24 - left;
    if (QFontMetricsF(line).horizontalAdvance(what) > room ||
        QFontMetricsF(title).horizontalAdvance(name) > room)
        QTextStream(stderr) << "makeimages: the banner text does not fit\n";
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 150));
    p.drawText(QPointF(left + 2.5, 55.5), name);
    QLinearGradient chrome(0, 14, 0, 56);
    chrome.setColorAt(0, Qt::white);
    chrome.setColorAt(1, QColor(0xc8, 0xd4, 0xe4));
    p.setPen(QPen(QBrush(chrome), 1));
    p.drawText(QPointF(left, 53), name);
    const qreal underline = left + QFontMetricsF(title).horizontalAdvance(name) + 10;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd4, 0x1e, 0x26));
    p.drawPolygon(QPolygonF(
        {{underline + 6, 36}, {underline + 140, 36}, {underline + 136, 41}, {underline + 2, 41}}));
    p.setBrush(QColor(0x2a, 0x5c, 0xc8));
    p.drawPolygon(QPolygonF(
        {{underline + 3, 44}, {underline + 110, 44}, {underline + 106, 49}, {underline - 1, 49}}));
    p.setFont(line);
    p.setPen(QColor(0xd8, 0xe0, 0xec));
    p.drawText(QPointF(left + 2, 73), what);
}

// The start window's banner: the name, a chequered flag and a kerb.
void banner(QPainter& p)
{
    const int width = p.device()->width(), height = p.device()->height();
    const qreal kerbTop = height - 9, poleX = 472;
    bannerGround(p, width, height, kerbTop);
    chequeredFlag(p, poleX, kerbTop);
    bannerName(p, poleX);
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the pictures below are drawn, because Qt needs the application object for
    // fonts and text.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: makeimages <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // All three pictures are drawn here, before the first is written.
    const struct
    {
        const char* name;
        QImage image;
    } pictures[] = {
        {"banner.png", draw(580, 90, banner)},
        {"nascar.png", draw(210, 58, stockCar)},
        {"indycar.png", draw(210, 58, openWheelCar)},
    };
    for (const auto& picture : pictures) {
        const QString path = folder.filePath(QLatin1String(picture.name));
        // The ending of the name selects the format. The folder is not created, so a missing one
        // ends up here; pictures saved before a failure stay on disk.
        if (!picture.image.save(path)) {
            QTextStream(stderr) << "makeimages: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
