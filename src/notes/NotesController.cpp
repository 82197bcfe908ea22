/*
 * Drives the notebook. Ribbon commands, the note dialog's add callback and list selection all
 * arrive here. Each one opens the session's document, reads or changes Note records through
 * NoteRecord, then rebuilds the NoteListBox or updates the SmoothPanel. Writes go through a
 * UserDocument::Edit that commits before the list is read again. Looks are applied by number to
 * the window's accepted panels, and m_appliedLook makes a repeated number do nothing.
 */
#include "NotesController.h"

#include "NoteListBox.h"
#include "NoteLooks.h"
#include "NotePage.h"
#include "NoteRecord.h"
#include "SmoothPanel.h"
#include "TForm5.h"
#include "platform/Dialogs.h"
#include "platform/Navigation.h"
#include "platform/Platform.h"
#include "platform/RibbonActions.h"
#include "session/Session.h"
#include "store/AppError.h"

#include <QAction>

namespace {
// Between the panel's caption and the body.
const QString kIndent = QStringLiteral("　　　　　　　");
} // namespace

NotesController::NotesController(Session& session, NotePage& page, const RibbonActions& actions,
                                 Platform& platform, Navigation& navigation)
    : QObject(&page), m_session(session), m_list(*page.noteList()), m_panel(*page.notePanel()),
      m_actions(actions), m_platform(platform), m_navigation(navigation) {
    // The panel keeps its note until another is shown, but never into another sign-in: the
    // next user must not read it, nor the list (the document may not even be readable).
    connect(&session, &Session::signedIn, this, [this] {
        m_panel.setCaption(QString());
        m_panel.setHtml(QString());
        // Blocking signals keeps the clear from firing the selection handler, which would read the
        // new user's document.
        const QSignalBlocker quiet(m_list);
        m_list.clear();
    });
    connect(&m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = m_list.selectedItems();
        // Only the first selected row counts; the list allows single selection.
        if (!selected.isEmpty()) NoteListBoxItemSelected(m_list.row(selected.first()));
    });
}

void NotesController::setDialog(TForm5* dialog) {
    m_dialog = dialog;
    // The dialog reports a confirmed note through its addNote callback, which lands in AddNote.
    m_dialog->addNote = [this](const QString& title, const QString& body) { AddNote(title, body); };
}

void NotesController::FillNoteList() {
    UserDocument& document = m_session.openDocument();
    const QList<NoteRecord::Values> notes = NoteRecord::List(document);
    // Clearing and refilling would otherwise emit selection changes that reread the document per
    // item.
    const QSignalBlocker quiet(m_list);
    m_list.clear();
    for (const NoteRecord::Values& n : notes)
        m_list.addNote(n.title, n.date, n.body);
}

void NotesController::AddNote(const QString& title, const QString& body) {
    {
        UserDocument::Edit edit(m_session.document(), m_session.documentPath());
        NoteRecord::Add(edit.document(),
                        {m_platform.now().date().toString(QStringLiteral("yyyy/MM/dd")), title, body});
        edit.commitAndKeepOpen();
    }
    try {
        FillNoteList();
    } catch (const AppError& e) {
        ShowNote(title, body);
        throw AfterWriteError(e.text());
    }
    ShowNote(title, body);
}

void NotesController::ShowNote(const QString& title, const QString& body) {
    m_panel.setCaption(title);
    // kIndent's ideographic spaces survive because SmoothPanel::setHtml keeps leading U+3000
    // characters as written.
    m_panel.setHtml(kIndent + body);
}

void NotesController::DeleteNote(int index) {
    {
        UserDocument::Edit edit(m_session.document(), m_session.documentPath());
        // The record is rebuilt from the list item's roles, and Remove needs all three values to
        // match.
        NoteRecord::Remove(edit.document(), {m_list.info(index), m_list.caption(index), m_list.notes(index)});
        edit.commitAndKeepOpen();
    }
    const QSignalBlocker quiet(m_list);
    // The list is left empty; NoteDelExecute refills it right after.
    m_list.clear();
}

void NotesController::NoteAddExecute() {
    // When the sign-in check fails, no page change or dialog follows.
    if (!Dialogs::RequireSignIn(m_session.isSignedIn(), m_platform)) return;
    m_navigation.showPage(Page::Note);
    m_dialog->clearFields();
    Dialogs::ApplyFontFamily(*m_dialog, m_session.fontFamily());
    m_platform.exec(*m_dialog);
}

void NotesController::NoteDelExecute() {
    const QList<QListWidgetItem*> selected = m_list.selectedItems();
    // The list may still show the last user's notes after sign-out.
    if (selected.isEmpty() || !m_session.isSignedIn()) return;
    DeleteNote(m_list.row(selected.first()));
    FillNoteList();
}

void NotesController::NoteListBoxItemSelected(int index) {
    // Guards against stale or out-of-range rows and against reading with no user signed in.
    if (index < 0 || index >= m_list.count() || !m_session.isSignedIn()) return;
    const QString title = m_list.caption(index);
    UserDocument& document = m_session.openDocument();
    // Every record with this date and title is shown in turn, not only the clicked one.
    const QStringList bodies = NoteRecord::BodiesOf(document, m_list.info(index), title);
    for (const QString& body : bodies)
        ShowNote(title, body);
}

std::array<QAction*, NotesController::kLookCount> NotesController::lookCommands() const {
    const RibbonActions& a = m_actions;
    return {a.StyleNoteOlive0, a.StyleNoteClassic1, a.StyleNoteBlue2,    a.StyleNoteSilver3,
            a.StyleNoteLuna4,  a.StyleNoteObsidan5, a.StyleNoteSilver6,  a.StyleNoteXP7,
            a.StyleNoteVista8, a.StyleNoteSeven9,   a.StyleNoteTeminal10};
}

void NotesController::SetNoteStyle(int number) {
    // Out-of-range numbers are clamped to the last look. For example, 15 and -1 both become 10.
    if (number < 0 || number >= kLookCount) number = kLookCount - 1;
    // Repeats are skipped so panels are not restyled and their text is not laid out again.
    if (number == m_appliedLook) return;
    m_appliedLook = number;
    const PanelLook look = NoteLook(number);
    // The style applier: every themed panel of the window is offered the look.
    for (SmoothPanel* panel : m_panel.window()->findChildren<SmoothPanel*>())
        if (StyleNoteApplyStyle(*panel)) panel->setLook(look);
}

bool NotesController::StyleNoteApplyStyle(const QObject& component) const {
    // Only the panel that NotePage names AdvSmoothPanel1 passes.
    return component.objectName() == QLatin1String("AdvSmoothPanel1");
}

QString NotesController::noteLookName() const {
    // The last command is skipped in the loop, so it is returned only when no other command is
    // checked.
    for (QAction* a : lookCommands())
        if (a->isChecked() && a != m_actions.StyleNoteTeminal10) return a->objectName();
    return m_actions.StyleNoteTeminal10->objectName();
}

void NotesController::setNoteLookByName(const QString& name) {
    const auto commands = lookCommands();
    int number = kLookCount - 1;
    // The loop has no break, so a later command with the same name wins; an unknown name keeps 10.
    for (int i = 0; i < kLookCount; ++i)
        if (commands[i]->objectName() == name) number = i;
    // The command is marked before the look is applied, keeping the ribbon and the panel in step.
    commands[number]->setChecked(true);
    SetNoteStyle(number);
}
