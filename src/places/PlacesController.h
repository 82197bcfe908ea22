#pragma once

#include "PlaceCardRecord.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class CardList;
class Platform;
class QAction;
class Session;
class TForm8;
struct RibbonActions;

// The place card book's commands: the card list, the card dialog and the card looks. Every
// change reads the signed-in user's document again and rebuilds the list from it.
class PlacesController : public QObject {
    Q_OBJECT
public:
    PlacesController(Session& session, CardList& list, const RibbonActions& actions, Platform& platform);

    // The card dialog, once the program has made it.
    void setDialog(TForm8* dialog);
    // Receives the card titles each time the list is filled: the entry dialog's places.
    std::function<void(const QStringList&)> placeSuggestions;

    void FillPlaceCardList();
    // Reloads that fail after the write throw AfterWriteError.
    void AddPlaceCard(const PlaceCardRecord::Values& values);
    // The first stored card equal to the selected one gets `values`; nothing is written
    // when none is equal.
    void ModifyPlaceCard(const PlaceCardRecord::Values& values);
    void DeletePlaceCard();
    // The card fonts take the main window's font name; captions 12 points.
    void ApplyCardListFonts();

    void CardPlaceAddExecute();
    void CardPlaceModiExecute();
    void CardPlaceDelExecute();
    void AdvCardList1CardDblClick();

    // The look commands in look-number order (Cardstyle1 ... Cardstyle5).
    static constexpr int kLookCount = 5;
    std::array<QAction*, kLookCount> lookCommands() const;
    // Look 0 Office 2003, 1 Office 2007 Luna, 2 Windows 7, 3 terminal, 4 Mac OS; any other
    // number Office 2003.
    void SetCardStyle(int number);
    // The marked look's stored name ("clsOffice2003" ... "clsMacOS"), and marking and applying
    // a look by that name; an unknown name is the terminal look.
    QString cardLookName() const;
    void setCardLookByName(const QString& name);

private:
    // The selected card's values, or none while nobody is signed in.
    std::optional<PlaceCardRecord::Values> selectedCard() const;
    void showDialog();
    void reloadAfterWrite();

    Session& m_session;
    CardList& m_list;
    const RibbonActions& m_actions;
    Platform& m_platform;
    TForm8* m_dialog = nullptr;
};
