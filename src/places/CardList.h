#pragma once

#include "PlaceCardRecord.h"

#include <QColor>
#include <QListView>

class CardModel;

// One state of a card: normal, hovered or selected.
struct CardAppearance {
    QColor fillTop, fillBottom, border, captionTop, captionBottom, captionText, label, value;
};

// The colours of the card list in one look.
struct CardLook {
    QString name; // as the view settings store it
    QColor background;
    CardAppearance normal, hovered, selected;
    QColor link;
    int radius;
};

// The five card looks: 0 Office 2003, 1 Office 2007 Luna, 2 Windows 7, 3 terminal (classic
// Windows), 4 Mac OS; any other number Office 2003.
CardLook CardLookFor(int number);

// The card list: one read-only card per place card, in document order, its caption the shop's
// name and seven labelled lines below it. Cards are 480 wide in columns 500 wide and scroll
// vertically; the web address line is a link.
class CardList : public QListView {
    Q_OBJECT
    Q_PROPERTY(QString look READ lookName)
    Q_PROPERTY(QString fontFamily READ fontFamily)
    Q_PROPERTY(int captionPointSize READ captionPointSize)
public:
    static constexpr int kCardWidth = 480;
    static constexpr int kColumnWidth = 500;
    static constexpr int kGapAcross = 10;
    static constexpr int kGapDown = 15;
    static constexpr int kLabelWidth = 60;
    // The model role of a card field (PlaceCardRecord::Field); the display role is the title.
    static constexpr int FieldRole(int field) { return Qt::UserRole + field; }

    explicit CardList(QWidget* parent);

    void setCards(const QList<PlaceCardRecord::Values>& cards);
    int count() const;
    PlaceCardRecord::Values card(int row) const;
    // The selected card's row, or -1.
    int selectedRow() const;

    const CardLook& look() const { return m_look; }
    QString lookName() const { return m_look.name; }
    void setLook(const CardLook& look);

    // The font name of every caption, label and value, and the captions' size.
    void setFonts(const QString& family, int captionPointSize);
    QString fontFamily() const { return m_family; }
    int captionPointSize() const { return m_captionSize; }

    // Where a card's caption and its seven lines lie inside the card rectangle, and where the
    // web address is drawn (empty without one), in view coordinates.
    QRect cardRect(const QModelIndex& index) const;
    QRect linkRect(const QModelIndex& index) const;
    QFont captionFont() const;
    QFont itemFont() const;
    int captionHeight() const;
    int lineHeight() const;
    int labelWidth() const;

signals:
    // The web address line was clicked: the stored address, as typed.
    void linkClicked(const QString& address);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void relayout();

    CardModel* m_model;
    CardLook m_look;
    QString m_family;
    int m_captionSize = 12;
    QPersistentModelIndex m_pressedLink;
};
