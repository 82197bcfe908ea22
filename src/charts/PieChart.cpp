#include "PieChart.h"

#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

const QColor kBackground(233, 241, 250);
const QColor kBorder(164, 209, 255);
const QColor kTitleColour(0, 128, 255);
constexpr int kMargin = 5;
// The pie's thickness, as a part of its radius.
constexpr double kThickness = 0.2;
// Lowest and highest angle between the line of sight and the pie's plane: elevation 270
// still shows a little of the top, so the slices stay readable.
constexpr double kLowestAngle = 10, kHighestAngle = 90;

QFont chartFont(int pixelSize, bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("微軟正黑體"), QStringLiteral("Noto Sans CJK TC")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// "#,##0.###": thousands grouped, at most three decimals.
QString valueText(double v) {
    QString text = QLocale(QLocale::English).toString(v, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

// A slice's colour as text on the white legend: a light colour is darkened, keeping its hue,
// until it reads.
QColor readable(const QColor& c) {
    constexpr double kMostLight = 135;
    const double light = 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
    if (light <= kMostLight) return c;
    const double f = kMostLight / light;
    return QColor::fromRgbF(static_cast<float>(c.redF() * f), static_cast<float>(c.greenF() * f),
                            static_cast<float>(c.blueF() * f));
}

struct Ellipse {
    QPointF centre;
    double rx = 0, ry = 0;
    QRectF rect(double dy = 0) const { return {centre.x() - rx, centre.y() - ry + dy, 2 * rx, 2 * ry}; }
    // Qt's angle convention: degrees counter-clockwise from three o'clock.
    QPointF at(double degrees, double dy = 0) const {
        const double a = qDegreesToRadians(degrees);
        return {centre.x() + rx * std::cos(a), centre.y() - ry * std::sin(a) + dy};
    }
};

// The part of the outer wall under the arc [from, to] (counter-clockwise degrees) that faces
// the viewer: the lower half of the ellipse, 180 to 360 degrees.
void addFrontWall(QPainterPath& path, const Ellipse& e, double from, double to, double depth) {
    for (double base : {0.0, 360.0}) {
        const double lo = std::max(from, base + 180), hi = std::min(to, base + 360);
        if (hi <= lo) continue;
        path.moveTo(e.at(lo));
        path.arcTo(e.rect(), lo, hi - lo);
        path.lineTo(e.at(hi, depth));
        path.arcTo(e.rect(depth), hi, lo - hi);
        path.closeSubpath();
    }
}

} // namespace

PieChart::PieChart(QWidget* parent) : QWidget(parent), m_title(QStringLiteral("圓餅圖")) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PieChart::setTitle(const QString& title) {
    m_title = title;
    update();
}

void PieChart::clearSlices() {
    m_labels.clear();
    m_values.clear();
    m_colors.clear();
    update();
}

void PieChart::addSlice(const QString& label, double value, const QColor& color) {
    m_labels.append(label);
    m_values.append(value);
    m_colors.append(color);
    update();
}

QImage PieChart::picture() {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(kBackground);
    render(&image);
    return image;
}

void PieChart::paintEvent(QPaintEvent*) {
    emit aboutToDraw();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawFrame(p);
    const int top = drawTitle(p);
    // The legend goes over the pie, never the pie over the legend.
    drawPie(p, top);
    drawLegend(p, top + 6);
}

void PieChart::drawFrame(QPainter& p) const {
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillRect(rect(), kBackground);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 1, 1);
    // A raised bevel just inside the border.
    const QRectF in = r.adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1));
    p.drawLine(in.topLeft(), in.topRight());
    p.drawLine(in.topLeft(), in.bottomLeft());
    p.setPen(QPen(QColor(120, 150, 190, 140), 1));
    p.drawLine(in.bottomLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomRight());
}

int PieChart::drawTitle(QPainter& p) const {
    const QFont font = chartFont(16, true);
    const QFontMetrics fm(font);
    p.setFont(font);
    p.setPen(kTitleColour);
    const QRect line(kMargin, kMargin, width() - 2 * kMargin, fm.height());
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(m_title, Qt::ElideRight, line.width()));
    return line.bottom() + 1;
}

void PieChart::drawLegend(QPainter& p, int top) const {
    if (m_labels.isEmpty()) return;
    const QFont font = chartFont(13, false);
    const QFontMetrics fm(font);
    const int rowHeight = fm.height() + 4 - 3; // the usual spacing, 3 pixels less
    const int swatch = fm.ascent() - 3;
    QStringList values;
    int labelWidth = 0, valueWidth = 0;
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        values.append(valueText(m_values[i]));
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(m_labels[i]));
        valueWidth = std::max(valueWidth, fm.horizontalAdvance(values[i]));
    }
    // A long label is cut short rather than push the pie out of the chart.
    labelWidth = std::min(labelWidth, std::max(40, width() * 2 / 5 - valueWidth));
    const int pad = 6, gap = 12;
    const int boxWidth = pad + swatch + 5 + labelWidth + gap + valueWidth + pad;
    const int fitting = std::max(0, (height() - top - kMargin - 2 * pad + 4) / rowHeight);
    const int rows = std::min(static_cast<int>(m_labels.size()), fitting);
    if (rows == 0) return;
    const QRectF box(kMargin + 3, top, boxWidth, rows * rowHeight + 2 * pad - 3);

    // White box with a soft shadow, as legends usually have.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 70, 110, 28));
    p.drawRoundedRect(box.translated(2, 2), 3, 3);
    p.setBrush(QColor(255, 255, 255, 235));
    p.setPen(QPen(QColor(190, 210, 235), 1));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);

    p.setFont(font);
    for (int i = 0; i < rows; ++i) {
        const int y = static_cast<int>(box.top()) + pad + i * rowHeight;
        const QColor colour = m_colors.value(i);
        const QRectF sw(box.left() + pad, y + (rowHeight - 3 - swatch) / 2.0 + 1, swatch, swatch);
        p.setPen(QPen(colour.darker(150), 1));
        p.setBrush(colour);
        p.drawRect(sw.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(readable(colour));
        const int x = static_cast<int>(sw.right()) + 5;
        p.drawText(QRect(x, y, labelWidth, rowHeight), Qt::AlignLeft | Qt::AlignTop,
                   fm.elidedText(m_labels[i], Qt::ElideRight, labelWidth));
        p.drawText(QRect(x + labelWidth + gap, y, valueWidth, rowHeight), Qt::AlignRight | Qt::AlignTop,
                   values[i]);
    }
}

void PieChart::drawPie(QPainter& p, int top) const {
    double total = 0;
    for (double v : m_values)
        total += std::abs(v);
    if (m_values.isEmpty() || total <= 0 || m_view.zoom <= 0) return;

    const QRect plot = m_plotRect.isEmpty() ? QRect(0, 0, width() / 2, height()) : m_plotRect;
    const double radius = 0.6 * std::min(plot.width(), plot.height()) * m_view.zoom / 100.0;
    const int elevation = std::clamp(m_view.elevation, 270, 360);
    const double sight =
        qDegreesToRadians(kLowestAngle + (elevation - 270) * (kHighestAngle - kLowestAngle) / 90.0);
    Ellipse e;
    e.rx = radius;
    e.ry = radius * std::sin(sight);
    const double depth = kThickness * radius * std::cos(sight);
    // The whole solid (top and wall) centred in the chart below the title; the offsets move it
    // from there (to the right, away from the legend, at the start values).
    e.centre = QPointF(width() / 2.0 + m_view.horizontalOffset,
                       (top + height()) / 2.0 - depth / 2 + m_view.verticalOffset);

    // Slice i covers [from[i], from[i] + sweep[i]] counter-clockwise; slices follow each
    // other clockwise from twelve o'clock.
    const qsizetype n = m_values.size();
    QList<double> from(n), sweep(n);
    double angle = 90;
    for (qsizetype i = 0; i < n; ++i) {
        sweep[i] = std::abs(m_values[i]) / total * 360.0;
        angle -= sweep[i];
        from[i] = std::fmod(angle + 720.0, 360.0);
    }

    // Shadow on the ground.
    QRadialGradient shadow(e.centre + QPointF(0, depth + e.ry * 0.15), radius * 1.1);
    shadow.setColorAt(0, QColor(30, 60, 100, 60));
    shadow.setColorAt(1, QColor(30, 60, 100, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    {
        Ellipse g = e;
        g.centre += QPointF(radius * 0.04, depth + e.ry * 0.12);
        g.rx *= 1.08;
        g.ry = g.ry * 1.08 + 2;
        p.drawEllipse(g.rect());
    }

    // The wall facing the viewer, back to front: the part nearest the sides first, the part
    // at six o'clock last. Light falls from the upper left.
    if (depth > 0.5) {
        QList<qsizetype> order(n);
        for (qsizetype i = 0; i < n; ++i)
            order[i] = i;
        const auto nearness = [&](qsizetype i) {
            const double mid = qDegreesToRadians(from[i] + sweep[i] / 2);
            return -std::sin(mid); // 1 at six o'clock, -1 at twelve
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return nearness(a) < nearness(b); });
        for (qsizetype i : order) {
            QPainterPath wall;
            addFrontWall(wall, e, from[i], from[i] + sweep[i], depth);
            if (wall.isEmpty()) continue;
            const QColor c = m_colors.value(i);
            QLinearGradient shade(e.centre.x() - radius, 0, e.centre.x() + radius, 0);
            shade.setColorAt(0.0, c.darker(175));
            shade.setColorAt(0.3, c.darker(118));
            shade.setColorAt(0.55, c.darker(128));
            shade.setColorAt(1.0, c.darker(205));
            p.setPen(QPen(c.darker(190), 0.8));
            p.setBrush(shade);
            p.drawPath(wall);
        }
        // Where two slices meet on the wall.
        p.setPen(QPen(QColor(0, 0, 0, 70), 1));
        for (qsizetype i = 0; i < n; ++i) {
            const double a = from[i];
            const bool wide = qDegreesToRadians(sweep[i]) * radius >= 4;
            if (wide && std::sin(qDegreesToRadians(a)) < 0 && sweep[i] < 360)
                p.drawLine(e.at(a), e.at(a, depth));
        }
    }

    // The top: each slice lit from the upper left, a thin light seam between slices.
    const QRectF top3d = e.rect();
    for (qsizetype i = 0; i < n; ++i) {
        if (sweep[i] <= 0) continue;
        const QColor c = m_colors.value(i);
        QRadialGradient light(e.centre - QPointF(radius * 0.35, e.ry * 0.45), radius * 1.5);
        light.setColorAt(0, c.lighter(122));
        light.setColorAt(0.6, c);
        light.setColorAt(1, c.darker(112));
        QPainterPath slice;
        if (sweep[i] >= 360) {
            slice.addEllipse(top3d);
        } else {
            slice.moveTo(e.centre);
            slice.arcTo(top3d, from[i], sweep[i]);
            slice.closeSubpath();
        }
        // A slice too thin for a seam of its own is edged in its own colour: many tiny slices
        // would otherwise show as white stripes.
        const bool seam = qDegreesToRadians(sweep[i]) * radius >= 4;
        p.setPen(QPen(seam ? QColor(255, 255, 255, 150) : c, seam ? 1 : 0.5, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(light);
        p.drawPath(slice);
    }
    // The rim, a touch darker, and a sheen over the top.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 60, 90, 90), 1));
    p.drawEllipse(top3d);
    QLinearGradient sheen(top3d.topLeft(), top3d.bottomLeft());
    sheen.setColorAt(0, QColor(255, 255, 255, 70));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 10));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawEllipse(top3d);
}
