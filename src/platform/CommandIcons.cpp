/*
 * Maps command names to icons through two tables. kIcons names an SVG file compiled into the
 * resources. kSwatches gives two colours, which SwatchEngine paints as a rounded card under a
 * darker title bar. CommandIcon scans kIcons first, then kSwatches, and returns a null icon when
 * neither holds the name. SwatchEngine draws from the rect it is given on every call, and its
 * pixmaps go through the same paint routine, so every size and pixel ratio is drawn fresh.
 */
#include "CommandIcons.h"

#include <QColor>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

// Several commands share one file, so a file stem may appear many times.
struct Named {
    // Compared with == against the asked name, so a match is exact and case-sensitive.
    std::string_view command;
    // A stem under :/icons/; CommandIcon adds the ".svg" suffix.
    const char* file;
};

// One picture per command; the six ledger fields keep one picture wherever they appear
// (search, sort, charts), and so do add, modify and delete within each kind of record.
constexpr Named kIcons[] = {
    {"NewAcc", "document-new"},
    {"AccModify", "document-edit"},
    {"AccDel", "edit-delete"},
    {"AccCopy", "edit-copy"},
    {"SearchByDate", "view-calendar-day"},
    {"SearchDateBig", "go-up"},
    {"SearchDateSmall", "go-down"},
    {"SearchByItem", "view-financial-category"},
    {"SearchBySubItem", "tag"},
    {"SearchByPlace", "mark-location"},
    {"SearchByMoney", "taxes-finances"},
    {"SearchMoneyBig", "go-up"},
    {"SearchMoneySmall", "go-down"},
    {"SearchByAcc", "view-financial-account"},
    {"SearchRefresh", "view-refresh"},
    {"SortByDate", "view-calendar-day"},
    {"SortByItem", "view-financial-category"},
    {"SortBySubItem", "tag"},
    {"SortByPlace", "mark-location"},
    {"SortByMoney", "taxes-finances"},
    {"SortByAccMoney", "view-financial-account"},
    {"StyleBold", "format-text-bold"},
    {"StyleItaic", "format-text-italic"},
    {"StyleUnderLine", "format-text-underline"},
    {"StyleLeft", "format-justify-left"},
    {"StyleCenter", "format-justify-center"},
    {"StyleRight", "format-justify-right"},
    {"StyleDownSize", "format-font-size-less"},
    {"StyleUPSize", "format-font-size-more"},
    {"SGtoDoc", "application-msword"},
    {"SGtoXLS", "application-vnd.ms-excel"},
    {"SGtoHTML", "text-html"},
    {"SGtoCSV", "text-csv"},
    {"AddItem", "view-financial-category-add"},
    {"ModiItem", "view-financial-category-edit"},
    {"DelItem", "view-financial-category-delete"},
    {"SubItemAdd", "tag-new"},
    {"ModiSubItem", "tag-edit"},
    {"DelSubItem", "tag-delete"},
    {"ItemSave", "document-save"},
    {"ItemReLoad", "document-revert"},
    {"AccMoneyAdd", "view-financial-account-add"},
    {"AccMoneyModi", "view-financial-account-edit"},
    {"AccMoneyDel", "view-financial-account-delete"},
    {"CardPlaceAdd", "address-book-new"},
    {"CardPlaceModi", "document-edit"},
    {"CardPlaceDel", "edit-delete"},
    {"StatDateStart", "view-calendar"},
    {"StatDateEnd", "view-calendar"},
    {"StatisticsByDate", "view-calendar-timeline"},
    {"StatisticsByYear", "view-calendar-list"},
    {"StatisticsByMonth", "view-calendar-month"},
    {"StatisticsByDay", "view-calendar-day"},
    {"StatisticsByItem", "view-financial-category"},
    {"StatisticsBySubItem", "tag"},
    {"StatisticsByPlace", "mark-location"},
    {"StatisticsByAccMoney", "view-financial-account"},
    {"ChartExp", "view-filter"},
    {"ChartStyleX", "transform-move-horizontal"},
    {"ChartStyleY", "transform-move-vertical"},
    {"ChartStyleE", "transform-rotate"},
    {"ChartStyleZoom", "zoom-in"},
    {"ChartBMP", "image-bmp"},
    {"ChartJPEG", "image-jpeg"},
    {"Chart2SaveBMP", "image-bmp"},
    {"Chart2SaveJPG", "image-jpeg"},
    {"SearchTrainAdd", "bookmark-new"},
    {"SearchTrainDel", "bookmark-remove"},
    {"SearchTrainDelAll", "edit-clear-all"},
    {"NoteAdd", "journal-new"},
    {"NoteDel", "knotes_delete"},
    {"AprioriRun", "system-run"},
    {"AprioriMinSup", "format-list-ordered"},
    {"AprioriMinAlpha", "format-number-percent"},
    {"BaseStat", "view-statistics"},
    {"DateMinSaveTXT", "text-plain"},
    {"UserAdd", "list-add-user"},
    {"UserDel", "list-remove-user"},
    {"UserLogin", "im-user-online"},
    {"UserExit", "im-user-offline"},
    {"AboutPro", "help-about"},
    {"HelpWWW", "globe"},
    {"Help", "help-contents"},
    {"HelpA", "mail-message-new"},
    {"MemuClose", "application-exit"},
    {"MemuAcc", "view-financial-list"},
    {"MemuItem", "view-financial-category"},
    {"MemuSubItem", "tag"},
    {"MemuNote", "view-pim-notes"},
    {"MemuUser", "user"},
};

// The look choices (card book and note page styles) show a swatch of the style's colours:
// a light face under a darker title bar.
struct Swatch {
    std::string_view command;
    // Given as 0xRRGGBB. QColor(QRgb) ignores the alpha byte, so the colour is opaque.
    QRgb face;
    QRgb bar;
};

// Searched only after kIcons, so a name in both tables would get the file icon.
constexpr Swatch kSwatches[] = {
    {"Cardstyle1", 0xdde9f8, 0x6f93cf},        {"Cardstyle2", 0xe4eefb, 0x9ebbe6},
    {"Cardstyle3", 0xeef3f9, 0x8fb0d8},        {"Cardstyle4", 0xd4d0c8, 0x0a246a},
    {"Cardstyle5", 0xf0f0f0, 0xa8a8a8},        {"StyleNoteOlive0", 0xeef2dc, 0x8fa35c},
    {"StyleNoteBlue2", 0xdfeafb, 0x4f7dc9},    {"StyleNoteSilver3", 0xefeff5, 0x9c9cb8},
    {"StyleNoteClassic1", 0xd4d0c8, 0x808080}, {"StyleNoteObsidan5", 0x6b6b6b, 0x1e1e1e},
    {"StyleNoteSilver6", 0xf0f2f6, 0xa9b0bd},  {"StyleNoteLuna4", 0xdde8f7, 0x3b6bb5},
    {"StyleNoteXP7", 0xece9d8, 0x245edb},      {"StyleNoteVista8", 0xe9f1fa, 0x3c7fb1},
    {"StyleNoteSeven9", 0xe3ecf7, 0x7aa3d4},   {"StyleNoteTeminal10", 0xc0c0c0, 0x000080},
};

// Drawn at whatever size is asked, so the swatch stays sharp at every scale.
class SwatchEngine : public QIconEngine {
public:
    SwatchEngine(QColor face, QColor bar) : m_face(face), m_bar(bar) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Every measure is a sixteenth of the width. A 32×32 rect gives unit 2, a box from (3,5)
        // sized 26×22, and corner radius 3. A rect that is not square still takes its vertical
        // inset from the width.
        const qreal unit = rect.width() / 16.0;
        const QRectF box = QRectF(rect).adjusted(unit * 1.5, unit * 2.5, -unit * 1.5, -unit * 2.5);
        QPainterPath outline;
        outline.addRoundedRect(box, unit * 1.5, unit * 1.5);
        // Clipping to the rounded outline keeps the square fills from showing at the corners.
        painter->setClipPath(outline);
        painter->fillRect(box, m_face);
        // The bar covers the top 35% of the box. In the 32-pixel example that is 7.7 of its 22
        // pixels.
        painter->fillRect(QRectF(box.topLeft(), QSizeF(box.width(), box.height() * 0.35)), m_bar);
        // Clipping is turned off so the outline's pen, centred on the path, is drawn on both sides
        // of it.
        painter->setClipping(false);
        painter->setPen(QPen(QColor(0x5a, 0x6b, 0x80), unit));
        painter->drawPath(outline);
        // Drawn after the outline, so the whole shape, border included, is faded under translucent
        // white.
        if (mode == QIcon::Disabled) painter->fillPath(outline, QColor(255, 255, 255, 150));
        // Restores the render hint, clip and pen, so the caller's painter is left as it came.
        painter->restore();
    }
    // Delegates at scale 1, so both entry points draw through paint.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // A new pixmap holds whatever memory it got: clear it before drawing.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // The size is in device pixels. A 16×16 request at scale 2 makes a 32×32 pixmap, and the
        // pixel ratio set below lays it out as 16×16.
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // paint gets the full device-pixel rect, so its unit follows the real resolution.
        paint(&painter, QRect(QPoint(0, 0), pixmap.size()), mode, state);
        painter.end();
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    // The copy has the same colours and no shared state.
    QIconEngine* clone() const override { return new SwatchEngine(m_face, m_bar); }

private:
    QColor m_face;
    QColor m_bar;
};

} // namespace

// Linear scans; the QIcon built from a new SwatchEngine takes ownership of that engine.
QIcon CommandIcon(std::string_view name) {
    for (const Named& n : kIcons)
        if (n.command == name) return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(n.file)));
    for (const Swatch& s : kSwatches)
        if (s.command == name) return QIcon(new SwatchEngine(QColor(s.face), QColor(s.bar)));
    // Neither table has the name: a default-constructed, null icon.
    return {};
}

QIcon ProgramIcon() {
    // Read from the program's compiled-in resources.
    return QIcon(QStringLiteral(":/sorvanta.svg"));
}
