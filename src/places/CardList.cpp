/*
 * Shows place cards in a scrolling grid. CardModel holds each card's eight values: the display
 * role gives the title and FieldRole(f) gives field f. CardDelegate paints every card from
 * CardList's geometry helpers, and linkRect uses the same helpers, so the clickable area lines up
 * with the drawn address. setFonts changes the sizes and so rebuilds the grid through relayout,
 * while setLook only changes colours and repaints. Link clicks are followed through press and
 * release, and the signal fires only when both land on the same card's address.
 */
#include "CardList.h"

#include <QAbstractListModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>

using PlaceCardRecord::FieldCount;
using PlaceCardRecord::Values;

// One row per card, in the order of the list given to reset; the values are shown read-only.
class CardModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    QList<Values> cards;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(cards.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // A row past the end yields an empty QVariant rather than an out-of-range access.
        if (!index.isValid() || index.row() >= cards.size()) return {};
        const Values& card = cards[index.row()];
        if (role == Qt::DisplayRole) return card[PlaceCardRecord::Title];
        // Example: FieldRole(Web) is Qt::UserRole + 5 and gives card[5]; any role outside UserRole
        // to UserRole + 7 gives nothing.
        if (role >= CardList::FieldRole(0) && role < CardList::FieldRole(FieldCount))
            return card[role - CardList::FieldRole(0)];
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    // A full reset drops the selection and every persistent index, so a pending link press is
    // forgotten as well.
    void reset(const QList<Values>& list) {
        beginResetModel();
        cards = list;
        endResetModel();
    }
};

namespace {
// QColor::fromRgb ignores the alpha byte, so 0xRRGGBB literals give opaque colours.
QColor rgb(unsigned v) {
    return QColor::fromRgb(v);
}

// The arguments follow the field order of CardAppearance.
CardAppearance appearance(unsigned fillTop, unsigned fillBottom, unsigned border, unsigned captionTop,
                          unsigned captionBottom, unsigned captionText, unsigned label, unsigned value) {
    return {rgb(fillTop),       rgb(fillBottom),  rgb(border), rgb(captionTop),
            rgb(captionBottom), rgb(captionText), rgb(label),  rgb(value)};
}

class CardDelegate : public QStyledItemDelegate {
public:
    // Parented to the list, which therefore deletes it.
    explicit CardDelegate(CardList& list) : QStyledItemDelegate(&list), m_list(list) {}

    // Every cell is the full grid size, so the card gap and the card itself are painted inside one
    // item.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return m_list.gridSize();
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const CardLook& look = m_list.look();
        // Selection wins over hover; hover reaches the delegate only because the viewport has
        // WA_Hover set.
        const CardAppearance& a = option.state & QStyle::State_Selected    ? look.selected
                                  : option.state & QStyle::State_MouseOver ? look.hovered
                                                                           : look.normal;
        const QRect card = m_list.cardRect(index);
        // Inset by half a pixel so the one-pixel border falls on pixel centres and is not cut off
        // at the card's edge.
        const QRectF outlineRect = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
        p->save();
        // Antialiasing is used only for rounded corners, so a look with radius 0 keeps crisp
        // square lines.
        p->setRenderHint(QPainter::Antialiasing, look.radius > 0);

        // A light shadow under the card.
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0, 0, 0, 22));
        // Drawn first and offset by 2 px, so the card covers all of it except a strip along the
        // right and bottom edges.
        p->drawRoundedRect(outlineRect.translated(2, 2), look.radius, look.radius);

        QPainterPath outline;
        outline.addRoundedRect(outlineRect, look.radius, look.radius);
        QLinearGradient fill(card.topLeft(), card.bottomLeft());
        fill.setColorAt(0, a.fillTop);
        fill.setColorAt(1, a.fillBottom);
        p->fillPath(outline, fill);

        const QRectF bar(outlineRect.left(), outlineRect.top(), outlineRect.width(), m_list.captionHeight());
        QLinearGradient captionFill(bar.topLeft(), bar.bottomLeft());
        captionFill.setColorAt(0, a.captionTop);
        captionFill.setColorAt(1, a.captionBottom);
        p->save();
        // Clipped to the outline so the bar's top corners follow the card's rounding; the inner
        // save and restore drop the clip before the border is drawn.
        p->setClipPath(outline);
        p->fillRect(bar, captionFill);
        p->setPen(QPen(a.border, 1));
        p->drawLine(bar.bottomLeft(), bar.bottomRight());
        p->restore();
        p->setPen(QPen(a.border, 1));
        p->setBrush(Qt::NoBrush);
        // The border is drawn last, over both the fill and the caption bar.
        p->drawPath(outline);

        const QFont captionFont = m_list.captionFont();
        p->setFont(captionFont);
        p->setPen(a.captionText);
        // 12 px of padding on each side; the title is elided with an ellipsis to fit.
        const QRect captionText = bar.toAlignedRect().adjusted(12, 0, -12, 0);
        p->drawText(captionText, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(captionFont)
                        .elidedText(index.data().toString(), Qt::ElideRight, captionText.width()));

        const QFont itemFont = m_list.itemFont();
        const QFontMetrics fm(itemFont);
        const int labelWidth = m_list.labelWidth();
        const int lineHeight = m_list.lineHeight();
        // The lines start 6 px below the caption bar; relayout and linkRect use the same 6 px and
        // lineHeight, so the card height and the link's hit area agree with this drawing.
        int y = card.top() + m_list.captionHeight() + 6;
        // Field 0 (Title) is the caption, so the lines run from field 1 and use LineLabels[f - 1].
        for (int f = 1; f < FieldCount; ++f, y += lineHeight) {
            const QRect label(card.left() + 12, y, labelWidth, lineHeight);
            // The value starts 8 px after the label column and ends 12 px inside the card's right
            // edge.
            const QRect value(label.right() + 8, y, card.right() - 12 - label.right() - 8, lineHeight);
            p->setFont(itemFont);
            p->setPen(a.label);
            p->drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                        QString::fromUtf8(PlaceCardRecord::LineLabels[f - 1]));
            const QString text =
                fm.elidedText(index.data(CardList::FieldRole(f)).toString(), Qt::ElideRight, value.width());
            // Link styling is used only when there is an address, just as linkRect is empty
            // without one.
            if (f == PlaceCardRecord::Web && !text.isEmpty()) {
                QFont link = itemFont;
                link.setUnderline(true);
                p->setFont(link);
                p->setPen(look.link);
            } else {
                p->setPen(a.value);
            }
            p->drawText(value, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        p->restore();
    }

private:
    CardList& m_list;
};
} // namespace

// Arguments run: name, background, normal, hovered, selected, link colour, corner radius. Any
// number other than 1 to 4 gives the default look.
CardLook CardLookFor(int number) {
    switch (number) {
    case 1:
        return {QStringLiteral("clsOffice2007Luna"),
                rgb(0xDDE8F5),
                appearance(0xFFFFFF, 0xEEF4FC, 0x8DB2E3, 0xE7F0FC, 0xC0D7F3, 0x15428B, 0x4A6E9A, 0x1E1E1E),
                appearance(0xFFFFFF, 0xFFF8E1, 0xE2B460, 0xFFF5D1, 0xFFDC86, 0x15428B, 0x4A6E9A, 0x1E1E1E),
                appearance(0xFFFDF5, 0xFFF1CB, 0xC6963F, 0xFFD98A, 0xFFB53F, 0x3C2A05, 0x6B5423, 0x1E1E1E),
                rgb(0x0B5CB8),
                5};
    case 2:
        return {QStringLiteral("clsWindows7"),
                rgb(0xFFFFFF),
                appearance(0xFFFFFF, 0xF5F8FC, 0xC5D5E8, 0xF7FAFE, 0xDDE9F8, 0x1E395B, 0x5A6F8A, 0x1E1E1E),
                appearance(0xFAFCFF, 0xEBF3FD, 0x8FB3DE, 0xEEF5FE, 0xD1E4FB, 0x1E395B, 0x5A6F8A, 0x1E1E1E),
                appearance(0xF1F7FE, 0xDCEBFC, 0x7DA2CE, 0xDCEBFC, 0xC1DBFC, 0x12305A, 0x45618A, 0x1E1E1E),
                rgb(0x0066CC),
                4};
    case 3:
        return {QStringLiteral("clsTerminal"),
                rgb(0x808080),
                appearance(0xD4D0C8, 0xD4D0C8, 0x404040, 0x0A246A, 0xA6CAF0, 0xFFFFFF, 0x000000, 0x000000),
                appearance(0xDEDBD4, 0xDEDBD4, 0x000000, 0x0A246A, 0xA6CAF0, 0xFFFFFF, 0x000000, 0x000000),
                appearance(0xFFFFFF, 0xFFFFFF, 0x000000, 0x000080, 0x1084D0, 0xFFFFFF, 0x000000, 0x000000),
                rgb(0x0000EE),
                0};
    case 4:
        return {QStringLiteral("clsMacOS"),
                rgb(0xECECEC),
                appearance(0xFCFCFC, 0xF0F0F0, 0xB8B8B8, 0xF2F2F2, 0xD3D3D3, 0x222222, 0x6E6E6E, 0x222222),
                appearance(0xFFFFFF, 0xF4F4F4, 0x9A9A9A, 0xF5F5F5, 0xDADADA, 0x222222, 0x6E6E6E, 0x222222),
                appearance(0xFFFFFF, 0xEEF4FD, 0x3F7FD8, 0x6FAAF2, 0x2F7AE5, 0xFFFFFF, 0x4B6C99, 0x222222),
                rgb(0x1A64D6),
                8};
    default:
        return {QStringLiteral("clsOffice2003"),
                rgb(0xE8F0FB),
                appearance(0xFFFFFF, 0xE6EFFB, 0x7F9DB9, 0x9EBFEF, 0x5584D2, 0xFFFFFF, 0x2F4F7F, 0x1A1A1A),
                appearance(0xFFFFFF, 0xFFF4D6, 0xE0A53A, 0xFFE7A8, 0xFFC95C, 0x3A2800, 0x2F4F7F, 0x1A1A1A),
                appearance(0xFFFCF2, 0xFFE8B0, 0xB7791A, 0xFFC75A, 0xF59D1F, 0x3A2400, 0x5A4010, 0x1A1A1A),
                rgb(0x0A4FA8),
                3};
    }
}

// Starts in look 1; setLook applies its background and relayout sizes the grid from the current
// fonts.
CardList::CardList(QWidget* parent)
    : QListView(parent), m_model(new CardModel(this)), m_look(CardLookFor(1)) {
    setObjectName(QStringLiteral("AdvCardList1"));
    setModel(m_model);
    setItemDelegate(new CardDelegate(*this));
    // Grid cells, as many across as fit and at least one, filled row by row.
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setDragEnabled(false);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar is always shown, and the minimum width set in relayout keeps room for it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Mouse tracking delivers moves with no button held, which mouseMoveEvent needs to switch the
    // cursor over links.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setFrameShape(QFrame::StyledPanel);
    setLook(m_look);
    relayout();
}

void CardList::setCards(const QList<Values>& cards) {
    m_model->reset(cards);
}

int CardList::count() const {
    return static_cast<int>(m_model->cards.size());
}

Values CardList::card(int row) const {
    // QList::value returns an all-empty Values for a row out of range rather than failing.
    return m_model->cards.value(row);
}

int CardList::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    // With single selection there is at most one index, so the first one is the selected row.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CardList::setLook(const CardLook& look) {
    m_look = look;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, look.background);
    setPalette(pal);
    // A look changes only colours and the radius, not any size, so a repaint is enough.
    viewport()->update();
}

void CardList::setFonts(const QString& family, int captionPointSize) {
    m_family = family;
    m_captionSize = captionPointSize;
    // A new family or size changes the caption and line heights, so the grid has to be recomputed.
    relayout();
}

QFont CardList::captionFont() const {
    QFont f = font();
    if (!m_family.isEmpty()) f.setFamily(m_family);
    // Only captions follow the given size; items are fixed at 10 points.
    f.setPointSize(m_captionSize);
    f.setBold(true);
    return f;
}

QFont CardList::itemFont() const {
    QFont f = font();
    if (!m_family.isEmpty()) f.setFamily(m_family);
    f.setPointSize(10);
    return f;
}

int CardList::captionHeight() const {
    // 12 px of padding around the caption text.
    return QFontMetrics(captionFont()).height() + 12;
}

int CardList::lineHeight() const {
    // Lines are never shorter than 20 px, even with a small font.
    return std::max(20, QFontMetrics(itemFont()).height() + 4);
}

int CardList::labelWidth() const {
    // Labels as wide as the card lays them out, or wider when the font needs it.
    int width = kLabelWidth;
    const QFontMetrics fm(itemFont());
    for (const char* label : PlaceCardRecord::LineLabels)
        width = std::max(width, fm.horizontalAdvance(QString::fromUtf8(label)));
    return width;
}

void CardList::relayout() {
    // Example: captionHeight 30 and lineHeight 20 give 30 + 6 + 7 × 20 + 8 = 184, and each grid
    // cell is then 199 high.
    const int cardHeight = captionHeight() + 6 + (FieldCount - 1) * lineHeight() + 8;
    setGridSize(QSize(kColumnWidth, cardHeight + kGapDown));
    // Wide enough for one 500 px column plus the frame on both sides, the scroll bar and 4 px.
    setMinimumWidth(kColumnWidth + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    // Makes the view lay out again at once with the new grid size.
    doItemsLayout();
    viewport()->update();
}

QRect CardList::cardRect(const QModelIndex& index) const {
    const QRect cell = visualRect(index);
    // Each card sits 10 px from its cell's left and 15 px from its top, and is 480 of the column's
    // 500 px wide.
    return {cell.left() + kGapAcross, cell.top() + kGapDown, kCardWidth, gridSize().height() - kGapDown};
}

QRect CardList::linkRect(const QModelIndex& index) const {
    const QString address = index.data(FieldRole(PlaceCardRecord::Web)).toString();
    if (address.isEmpty()) return {};
    const QRect card = cardRect(index);
    const int left = card.left() + 12 + labelWidth() + 8;
    // Web is field 5, so the address is on the fifth line, four line heights below the first.
    const int top = card.top() + captionHeight() + 6 + (PlaceCardRecord::Web - 1) * lineHeight();
    // Only as wide as the full address text, and no wider than the value column, so the blank
    // space after a short address does not count as the link.
    const int width = std::min(QFontMetrics(itemFont()).horizontalAdvance(address), card.right() - 12 - left);
    return {left, top, width, lineHeight()};
}

void CardList::mouseMoveEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && linkRect(index).contains(event->position().toPoint()))
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    QListView::mouseMoveEvent(event);
}

void CardList::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // The press is remembered only when it lands on an address; the release must then come on the
    // same card's address.
    m_pressedLink = event->button() == Qt::LeftButton && index.isValid() &&
                            linkRect(index).contains(event->position().toPoint())
                        ? QPersistentModelIndex(index)
                        : QPersistentModelIndex();
    QListView::mousePressEvent(event);
}

void CardList::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool onLink = event->button() == Qt::LeftButton && index.isValid() && index == m_pressedLink &&
                        linkRect(index).contains(event->position().toPoint());
    // Cleared on every release, so an old press cannot pair with a later release.
    m_pressedLink = QPersistentModelIndex();
    QListView::mouseReleaseEvent(event);
    // Emitted after the base handler, so the selection has already followed the click.
    if (onLink) emit linkClicked(index.data(FieldRole(PlaceCardRecord::Web)).toString());
}
