/*
 * Draws and fills the note index list. The constructor installs a delegate that paints every row
 * at one fixed height: a rounded gradient box whose colours follow selection and hover, a drawn
 * page picture, the bold caption narrowed to leave room for the right-aligned info text, and the
 * body flattened to one grey line beneath. addNote stores info and notes under their own item
 * roles. The delegate reads those roles back when painting, and the row accessors return them.
 */
#include "NoteListBox.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace {
class NoteItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The width follows the view's row rectangle. The height is the fixed kItemHeight, the same
    // value addNote puts in each item's size hint.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), NoteListBox::kItemHeight};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The 2 px side inset and 1 px top and bottom inset leave a gap between the borders of
        // neighbouring rows.
        const QRect r = option.rect.adjusted(2, 1, -2, -1);
        const bool selected = option.state & QStyle::State_Selected;
        // MouseOver only reaches the delegate because the constructor turns on mouse tracking.
        const bool hovered = option.state & QStyle::State_MouseOver;
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        // Selection wins over hover; a row that is neither gets the white-to-grey fill.
        fill.setColorAt(0, selected  ? QColor(0xFF, 0xF0, 0xC8)
                           : hovered ? QColor(0xF2, 0xF8, 0xFF)
                                     : QColor(0xFF, 0xFF, 0xFF));
        fill.setColorAt(1, selected  ? QColor(0xFF, 0xDA, 0x8A)
                           : hovered ? QColor(0xDC, 0xEB, 0xFB)
                                     : QColor(0xF1, 0xF4, 0xF8));
        p->setPen(QPen(selected ? QColor(0xE3, 0xA8, 0x3B) : QColor(0xD3, 0xDB, 0xE6), 1));
        p->setBrush(fill);
        // The half-pixel inset puts the 1 px antialiased pen on pixel centres, so the border stays
        // crisp.
        p->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

        // The 32 x 32 picture: a note page with a folded corner.
        const QRectF pic(r.left() + 6, r.top() + (r.height() - 32) / 2.0, 32, 32);
        // The top edge stops 12 px short of the right side, and a diagonal to 10 px down forms the
        // folded corner.
        QPainterPath page;
        page.moveTo(pic.left() + 5, pic.top() + 2);
        page.lineTo(pic.right() - 12, pic.top() + 2);
        page.lineTo(pic.right() - 4, pic.top() + 10);
        page.lineTo(pic.right() - 4, pic.bottom() - 2);
        page.lineTo(pic.left() + 5, pic.bottom() - 2);
        page.closeSubpath();
        p->setPen(QPen(QColor(0x6E, 0x8F, 0xB8), 1));
        p->setBrush(QColor(0xFF, 0xFD, 0xE8));
        p->drawPath(page);
        p->setPen(QPen(QColor(0x9D, 0xB5, 0xD3), 1.2));
        // Three rule lines at 14, 19 and 24 px below the picture's top.
        for (int i = 0; i < 3; ++i) {
            const qreal y = pic.top() + 14 + i * 5;
            p->drawLine(QPointF(pic.left() + 9, y), QPointF(pic.right() - 8, y));
        }

        // The text starts 44 px in: the 6 px margin, the 32 px picture and a 6 px gap.
        const QRect text = r.adjusted(44, 3, -6, -3);
        QFont infoFont = option.font;
        infoFont.setPointSize(8);
        const QString info = index.data(NoteListBox::InfoRole).toString();
        // The info width is measured first so the caption can be narrowed to fit beside it.
        const int infoWidth = QFontMetrics(infoFont).horizontalAdvance(info);
        QFont captionFont = option.font;
        captionFont.setPointSize(10);
        captionFont.setBold(true);
        p->setFont(captionFont);
        p->setPen(Qt::black);
        // The caption gets the top half, minus the info width and an 8 px gap. For example, a 226
        // px text width and a 70 px info text leave 148 px before the caption is elided.
        const QRect captionRect(text.left(), text.top(), text.width() - infoWidth - 8, text.height() / 2);
        p->drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(captionFont)
                        .elidedText(index.data().toString(), Qt::ElideRight, captionRect.width()));
        p->setFont(infoFont);
        p->setPen(QColor(0x4A, 0x5A, 0x70));
        p->drawText(QRect(text.right() - infoWidth, text.top(), infoWidth, text.height() / 2),
                    Qt::AlignRight | Qt::AlignVCenter, info);

        // The body as stored, on one line.
        QString notes = index.data(NoteListBox::NotesRole).toString();
        // CR LF pairs are replaced first so each stored line break becomes one space, not two.
        // Lone LF and CR are replaced after that.
        notes.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
        QFont notesFont = option.font;
        notesFont.setPointSize(10);
        p->setFont(notesFont);
        p->setPen(QColor(0x80, 0x80, 0x80));
        // The bottom half, where the body is right-aligned and elided at its end.
        const QRect notesRect(text.left(), text.top() + text.height() / 2, text.width(), text.height() / 2);
        p->drawText(notesRect, Qt::AlignRight | Qt::AlignBottom,
                    QFontMetrics(notesFont).elidedText(notes, Qt::ElideRight, notesRect.width()));
        // The painter is shared across rows, so the pens, brushes and fonts set here must not leak
        // into the next row.
        p->restore();
    }
};
} // namespace

NoteListBox::NoteListBox(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("NoteListBox"));
    // The list is the delegate's parent and owns it.
    setItemDelegate(new NoteItemDelegate(this));
    setMouseTracking(true);
    // Uniform sizes let the view skip measuring each item, since every row has the same height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate elides text to the row width, so nothing needs horizontal scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

void NoteListBox::addNote(const QString& caption, const QString& info, const QString& notes) {
    // Passing the list as the item's parent appends the item and gives the list ownership of it.
    auto* item = new QListWidgetItem(caption, this);
    item->setData(InfoRole, info);
    item->setData(NotesRole, notes);
    item->setSizeHint(QSize(0, kItemHeight));
}

// These accessors expect a valid row; item() gives no item for one that is out of range.
QString NoteListBox::caption(int row) const {
    return item(row)->text();
}

QString NoteListBox::info(int row) const {
    return item(row)->data(InfoRole).toString();
}

QString NoteListBox::notes(int row) const {
    return item(row)->data(NotesRole).toString();
}
