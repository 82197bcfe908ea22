/*
 * Paints a rounded, shadowed panel with a gradient fill, a caption bar, a drawn page sign and
 * caption text, and hosts a transparent text browser for the note body. The current PanelLook
 * drives both the painting and the browser's palette and link colour. setLook stores a look,
 * followLook pushes it to the browser, and update repaints. The last HTML is kept so followLook
 * can lay it out again in the new colours. placeText fits the browser under the caption bar on
 * each resize.
 */
#include "SmoothPanel.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextBrowser>

namespace {
// Rich text that may name pictures, style sheets or pages: none of them is loaded.
class LocalTextBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // Every resource request gets an empty value, so pictures, style sheets or pages named in a
    // note come out blank.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

void drawNotePicture(QPainter& p, const QRectF& r, const PanelLook& look) {
    // A small page with a folded corner and three lines: the notebook's sign.
    const qreal fold = r.width() * 0.3;
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(look.border.darker(120), 1));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawPath(page);
    p.setPen(QPen(look.captionBottom.darker(130), 1.2));
    for (int i = 1; i <= 3; ++i) {
        // The lines sit at 45%, 65% and 85% of the height: 9, 13 and 17 px down on a 20 px sign.
        const qreal y = r.top() + r.height() * (0.25 + 0.2 * i);
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}
} // namespace

// m_look is set in the initialiser so that followLook at the end of the constructor has a look to
// apply.
SmoothPanel::SmoothPanel(QWidget* parent) : QWidget(parent), m_look(DesignedLook()) {
    m_text = new LocalTextBrowser(this);
    m_text->setObjectName(QStringLiteral("PanelText"));
    m_text->setFrameShape(QFrame::NoFrame);
    // Clicking a link loads nothing and opens nothing outside the program.
    m_text->setOpenLinks(false);
    m_text->setOpenExternalLinks(false);
    m_text->viewport()->setAutoFillBackground(false);
    m_text->setAutoFillBackground(false);
    // The browser and its viewport are transparent so the panel's gradient shows through behind
    // the text.
    m_text->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    QFont body; // the window's family
    body.setPointSize(10);
    m_text->setFont(body);
    followLook();
}

PanelLook SmoothPanel::DesignedLook() {
    return {QStringLiteral("Designed"), QColor(0xF3, 0xF9, 0xFF), QColor(0xCF, 0xE5, 0xFA),
            QColor(0x86, 0xAE, 0xD8),   QColor(0xE4, 0xF0, 0xFC), QColor(0xB4, 0xD2, 0xF2),
            QColor(0x1B, 0x3F, 0x6B),   QColor(0x1F, 0x1F, 0x1F), QColor(0x0B, 0x5C, 0xB8)};
}

void SmoothPanel::setCaption(const QString& caption) {
    m_caption = caption;
    update();
}

namespace {
// Rich text folds leading blanks away; the ideographic spaces that open a note are its indent.
QString withKeptIndent(const QString& html) {
    // Only the ideographic spaces at the very start are counted. For example, two of them before
    // "x" become a pre-whitespace span holding the two spaces, followed by "x".
    qsizetype n = 0;
    while (n < html.size() && html[n] == QChar(0x3000))
        ++n;
    if (n == 0) return html;
    return QStringLiteral("<span style=\"white-space: pre\">") + html.left(n) + QStringLiteral("</span>") +
           html.mid(n);
}
} // namespace

void SmoothPanel::setHtml(const QString& html) {
    m_html = html;
    // The unwrapped HTML is stored so followLook can wrap and set it again.
    m_text->setHtml(withKeptIndent(html));
}

void SmoothPanel::setLook(const PanelLook& look) {
    m_look = look;
    followLook();
    update();
}

void SmoothPanel::followLook() {
    QPalette pal = m_text->palette();
    pal.setColor(QPalette::Text, m_look.text);
    pal.setColor(QPalette::WindowText, m_look.text);
    pal.setColor(QPalette::Link, m_look.link);
    pal.setColor(QPalette::LinkVisited, m_look.link);
    m_text->setPalette(pal);
    // The default style sheet only affects documents set after it, hence the re-set below.
    m_text->document()->setDefaultStyleSheet(QStringLiteral("a { color: %1; }").arg(m_look.link.name()));
    // Text already laid out keeps the colours it was laid out with.
    if (!m_html.isEmpty()) m_text->setHtml(withKeptIndent(m_html));
}

QRectF SmoothPanel::panelRect() const {
    // The right and bottom margins of kShadow leave room for the shadow; the half pixels keep the
    // 1 px border on pixel centres.
    return QRectF(rect()).adjusted(0.5, 0.5, -kShadow - 0.5, -kShadow - 0.5);
}

void SmoothPanel::placeText() {
    const QRect r = panelRect().toAlignedRect();
    // The text sits 10 px from the left, 8 px below the caption bar, 8 px from the right and 6 px
    // from the bottom of the panel rectangle.
    m_text->setGeometry(r.left() + 10, r.top() + kCaptionHeight + 8, r.width() - 18,
                        r.height() - kCaptionHeight - 14);
}

void SmoothPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeText();
}

void SmoothPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The caption font is derived from font() at paint time, so a font change only needs a
    // repaint.
    if (event->type() == QEvent::FontChange) update();
}

void SmoothPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = panelRect();

    // A soft shadow, offset down and right.
    p.setPen(Qt::NoPen);
    // Each pass draws a faint layer whose top-left sits kShadow down and right. Its bottom-right
    // reaches further as i shrinks, so the overlapping layers darken near the panel and fade
    // outward.
    for (int i = kShadow; i > 0; i -= 2) {
        p.setBrush(QColor(0, 0, 0, 7));
        p.drawRoundedRect(r.translated(kShadow - i / 2.0, kShadow - i / 2.0).adjusted(i / 2.0, i / 2.0, 0, 0),
                          kRadius + i / 2.0, kRadius + i / 2.0);
    }

    QPainterPath outline;
    outline.addRoundedRect(r, kRadius, kRadius);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, m_look.fillTop);
    fill.setColorAt(1, m_look.fillBottom);
    // The body gradient goes first; the caption bar and the border are painted over it.
    p.fillPath(outline, fill);

    // The caption bar, clipped to the rounded outline.
    const QRectF bar(r.left(), r.top(), r.width(), kCaptionHeight);
    QLinearGradient captionFill(bar.topLeft(), bar.bottomLeft());
    captionFill.setColorAt(0, m_look.captionTop);
    captionFill.setColorAt(1, m_look.captionBottom);
    p.save();
    // Clipping to the outline keeps the square bar's corners inside the rounded top.
    p.setClipPath(outline);
    p.fillRect(bar, captionFill);
    p.setPen(QPen(m_look.border, 1));
    p.drawLine(bar.bottomLeft(), bar.bottomRight());
    p.restore();

    p.setPen(QPen(m_look.border, 1));
    p.setBrush(Qt::NoBrush);
    // The outline is stroked last so the border lies over both fills.
    p.drawPath(outline);

    // A 16 by 20 sign, 10 px in and 7 px down from the bar's corner.
    drawNotePicture(p, QRectF(bar.left() + 10, bar.top() + 7, 16, 20), m_look);
    QFont captionFont = font();
    captionFont.setPointSize(14);
    captionFont.setBold(true);
    p.setFont(captionFont);
    p.setPen(m_look.captionText);
    // The caption starts 34 px in, 8 px past the right edge of the sign.
    const QRectF captionText = bar.adjusted(34, 0, -10, 0);
    p.drawText(captionText, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(captionFont).elidedText(m_caption, Qt::ElideRight, int(captionText.width())));
}
