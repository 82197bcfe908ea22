/*
 * Keeps the train page's saved-query list and the TrainData records of the signed-in user's
 * document in step, and runs queries in the page's browser. Adding opens the query dialog, whose
 * addQuery appends the entry to the list. The new row is then written to the document and taken
 * out again if writing fails. Deleting commits the document first and changes the list only
 * afterwards. Running a query opens the entry's address followed by a formatted date.
 */
#include "TrainController.h"

#include "PressList.h"
#include "TForm4.h"
#include "TrainData.h"
#include "TrainPage.h"
#include "TrainQuery.h"
#include "platform/CommandBoundary.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "session/Session.h"

#include <QCalendarWidget>
#include <QUrl>

TrainController::TrainController(Session& session, TrainPage& page, Platform& platform, QObject* parent)
    : QObject(parent), m_session(session), m_page(page), m_platform(platform) {
    m_page.queries()->mousePressed = [this] { RunCommand(m_platform, [this] { ListBox4MouseDown(); }); };
    // Nothing of the user before stays on show into another sign-in.
    connect(&session, &Session::signedIn, this, [this] { m_page.queries()->clear(); });
}

void TrainController::setQueryDialog(TForm4* dialog) {
    m_dialog = dialog;
    // The dialog only appends to the list; SearchTrainAddExecute finds the new entry by the rise
    // in the list's count.
    m_dialog->addQuery = [this](const QString& entry) { m_page.queries()->addItem(entry); };
}

int TrainController::selectedQuery() const {
    const QListWidget* list = m_page.queries();
    const QListWidgetItem* item = list->currentItem();
    // As in the dialog's lists, a current item that is not selected counts as no selection.
    return item && item->isSelected() ? list->row(item) : -1;
}

void TrainController::run(const QString& entry, const QString& dateText) {
    m_page.navigate(QUrl(TrainQueries::AddressToRun(entry, dateText)));
}

void TrainController::FillTrainQueryList() {
    QListWidget* list = m_page.queries();
    list->clear();
    UserDocument& document = m_session.openDocument();
    list->addItems(TrainData::Load(document));
}

void TrainController::SearchTrainAddExecute() {
    if (!Dialogs::RequireSignIn(m_session.isSignedIn(), m_platform) || !m_dialog) return;
    QListWidget* list = m_page.queries();
    m_dialog->PrepareNew();
    const int before = list->count();
    m_platform.exec(*m_dialog);
    // No new row means the dialog was cancelled, or it was confirmed without reaching addQuery.
    if (list->count() <= before) return;
    const int last = list->count() - 1;
    QListWidgetItem* added = list->item(last);
    try {
        UserDocument::Edit edit(m_session.document(), m_session.documentPath());
        TrainData::Add(edit.document(), added->text());
        edit.commitAndKeepOpen();
    } catch (...) {
        // The list shows only what the document holds.
        delete list->takeItem(last);
        throw;
    }
    // As stored: a character a document cannot hold is not in the entry either.
    added->setText(StorableXmlText(added->text()));
    // The new query runs at once for the dialog's date, not the page calendar's, and becomes the
    // current row.
    run(added->text(), m_dialog->dateText());
    list->setCurrentRow(last);
}

void TrainController::SearchTrainDelExecute() {
    if (!Dialogs::RequireSignIn(m_session.isSignedIn(), m_platform)) return;
    const int row = selectedQuery();
    if (row < 0) return;
    if (!Dialogs::AskDelete(m_platform)) return;
    QListWidget* list = m_page.queries();
    UserDocument::Edit edit(m_session.document(), m_session.documentPath());
    // The document is committed before the row goes, so a failure leaves the list unchanged.
    TrainData::Remove(edit.document(), list->item(row)->text());
    edit.commitAndKeepOpen();
    delete list->takeItem(row);
}

void TrainController::SearchTrainDelAllExecute() {
    if (!Dialogs::RequireSignIn(m_session.isSignedIn(), m_platform)) return;
    QListWidget* list = m_page.queries();
    // An empty list asks nothing.
    if (list->count() == 0) return;
    if (!Dialogs::AskDelete(m_platform)) return;
    UserDocument::Edit edit(m_session.document(), m_session.documentPath());
    TrainData::RemoveAll(edit.document());
    edit.commitAndKeepOpen();
    list->clear();
}

void TrainController::ListBox4MouseDown() {
    const int row = selectedQuery();
    if (row < 0) return;
    // A press runs the entry for the date on the page's calendar.
    run(m_page.queries()->item(row)->text(), FormatQueryDate(m_page.calendar()->selectedDate()));
}
