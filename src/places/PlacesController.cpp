/*
 * Connects the session, the card list, the TForm8 dialog and the ribbon's look actions. Add,
 * modify and delete each write through a UserDocument::Edit and then reload the list and the title
 * suggestions from the open document. The card to modify or delete is identified by the values the
 * list shows for the selected row. setDialog must be called before any command that uses the
 * dialog. The checkable look actions are indexed like CardLookFor.
 */
#include "PlacesController.h"

#include "CardList.h"
#include "TForm8.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/RibbonActions.h"
#include "session/Session.h"
#include "store/AppError.h"

#include <QAction>
#include <QRegularExpression>
#include <QUrl>

PlacesController::PlacesController(Session& session, CardList& list, const RibbonActions& actions,
                                   Platform& platform)
    : QObject(&list), m_session(session), m_list(list), m_actions(actions), m_platform(platform) {
    // Nothing of the user before stays on show into another sign-in.
    connect(&session, &Session::signedIn, this, [this] {
        m_list.setCards({});
        // placeSuggestions is optional; when set it receives the card titles.
        if (placeSuggestions) placeSuggestions({});
    });
    connect(&m_list, &CardList::linkClicked, this, [this](const QString& address) {
        // The scheme need not be typed; one typed anyway is kept rather than doubled.
        static const QRegularExpression typedScheme(QStringLiteral("^https?://"),
                                                    QRegularExpression::CaseInsensitiveOption);
        m_platform.open(
            QUrl(typedScheme.match(address).hasMatch() ? address : QStringLiteral("http://") + address));
    });
}

void PlacesController::setDialog(TForm8* dialog) {
    m_dialog = dialog;
    // The dialog's accepted values come back to this controller through these callbacks.
    m_dialog->addCard = [this](const PlaceCardRecord::Values& v) { AddPlaceCard(v); };
    m_dialog->modifyCard = [this](const PlaceCardRecord::Values& v) { ModifyPlaceCard(v); };
}

void PlacesController::FillPlaceCardList() {
    UserDocument& document = m_session.openDocument();
    const QList<PlaceCardRecord::Values> cards = PlaceCardRecord::List(document);
    m_list.setCards(cards);
    QStringList titles;
    for (const PlaceCardRecord::Values& card : cards)
        titles.append(card[PlaceCardRecord::Title]);
    if (placeSuggestions) placeSuggestions(titles);
}

void PlacesController::reloadAfterWrite() {
    try {
        FillPlaceCardList();
    } catch (const AppError& e) {
        // The document has already been committed at this point, so a failure to reload is
        // rethrown as AfterWriteError with the same text.
        throw AfterWriteError(e.text());
    }
}

void PlacesController::AddPlaceCard(const PlaceCardRecord::Values& values) {
    {
        // The inner scope ends the edit before the list is read again.
        UserDocument::Edit edit(m_session.document(), m_session.documentPath());
        PlaceCardRecord::Add(edit.document(), values);
        edit.commitAndKeepOpen();
    }
    reloadAfterWrite();
}

void PlacesController::ModifyPlaceCard(const PlaceCardRecord::Values& values) {
    const std::optional<PlaceCardRecord::Values> shown = selectedCard();
    if (!shown) return;
    {
        UserDocument::Edit edit(m_session.document(), m_session.documentPath());
        // When no card matches, nothing is committed and nothing is reloaded.
        if (!PlaceCardRecord::Modify(edit.document(), *shown, values)) return;
        edit.commitAndKeepOpen();
    }
    reloadAfterWrite();
}

void PlacesController::DeletePlaceCard() {
    const std::optional<PlaceCardRecord::Values> shown = selectedCard();
    if (!shown) return;
    {
        UserDocument::Edit edit(m_session.document(), m_session.documentPath());
        if (PlaceCardRecord::Remove(edit.document(), *shown)) edit.commitAndKeepOpen();
    }
    // Rebuilt whether or not a card was removed.
    FillPlaceCardList();
}

void PlacesController::ApplyCardListFonts() {
    // Captions are always 12 points here; only the family comes from the session.
    m_list.setFonts(m_session.fontFamily(), 12);
}

std::optional<PlaceCardRecord::Values> PlacesController::selectedCard() const {
    const int row = m_list.selectedRow();
    // The list may still show the last user's cards after sign-out.
    if (row < 0 || !m_session.isSignedIn()) return std::nullopt;
    return m_list.card(row);
}

void PlacesController::showDialog() {
    Dialogs::ApplyFontFamily(*m_dialog, m_session.fontFamily());
    m_platform.exec(*m_dialog);
    // The list is refilled after the dialog closes, whether or not it was accepted.
    FillPlaceCardList();
}

void PlacesController::CardPlaceAddExecute() {
    if (!m_session.isSignedIn()) return;
    m_dialog->setMode(TForm8::Mode::Add);
    showDialog();
}

void PlacesController::CardPlaceModiExecute() {
    const std::optional<PlaceCardRecord::Values> card = selectedCard();
    if (!card) return;
    m_dialog->setMode(TForm8::Mode::Modify);
    m_dialog->setFields(*card);
    showDialog();
}

void PlacesController::CardPlaceDelExecute() {
    // Both a selected card and the user's confirmation are needed before anything is deleted.
    if (!selectedCard() || !Dialogs::AskDelete(m_platform)) return;
    DeletePlaceCard();
}

void PlacesController::AdvCardList1CardDblClick() {
    if (selectedCard()) CardPlaceModiExecute();
    // Fonts are applied again after every double click, whether or not the dialog was opened.
    ApplyCardListFonts();
}

std::array<QAction*, PlacesController::kLookCount> PlacesController::lookCommands() const {
    const RibbonActions& a = m_actions;
    return {a.Cardstyle1, a.Cardstyle2, a.Cardstyle3, a.Cardstyle4, a.Cardstyle5};
}

void PlacesController::SetCardStyle(int number) {
    m_list.setLook(CardLookFor(number));
    ApplyCardListFonts();
}

QString PlacesController::cardLookName() const {
    const auto commands = lookCommands();
    // The first checked action among all but the last gives the name; when none of them is
    // checked, the last look's name is used.
    for (int i = 0; i < kLookCount - 1; ++i)
        if (commands[i]->isChecked()) return CardLookFor(i).name;
    return CardLookFor(kLookCount - 1).name;
}

void PlacesController::setCardLookByName(const QString& name) {
    int number = 3; // the terminal look for any name not known
    // The loop keeps the last matching index, which is both the action's position and the look
    // number passed to SetCardStyle.
    for (int i = 0; i < kLookCount; ++i)
        if (CardLookFor(i).name == name) number = i;
    lookCommands()[number]->setChecked(true);
    SetCardStyle(number);
}
