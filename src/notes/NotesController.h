#pragma once

#include <QObject>
#include <QString>
#include <array>

class NoteListBox;
class NotePage;
class Navigation;
class Platform;
class QAction;
class Session;
class SmoothPanel;
class TForm5;
struct RibbonActions;

// The notebook's commands: the note list, the note panel and its looks. Every change reads
// the signed-in user's document again; the list is rebuilt from it, the panel keeps what it
// was last given.
class NotesController : public QObject {
    Q_OBJECT
public:
    NotesController(Session& session, NotePage& page, const RibbonActions& actions, Platform& platform,
                    Navigation& navigation);

    // The note dialog, once the program has made it.
    void setDialog(TForm5* dialog);

    void FillNoteList();
    // Appends a note dated today, refills the list and shows the note. A reload that fails
    // after the write throws AfterWriteError.
    void AddNote(const QString& title, const QString& body);
    void ShowNote(const QString& title, const QString& body);
    // Removes the note of list item `index` (by date, title and body) and empties the list.
    void DeleteNote(int index);

    void NoteAddExecute();
    void NoteDelExecute();
    // Shows every note of the item's date and title in turn: the last of them stays.
    void NoteListBoxItemSelected(int index);

    // The look commands in look-number order (StyleNoteOlive0 ... StyleNoteTeminal10).
    static constexpr int kLookCount = 11;
    std::array<QAction*, kLookCount> lookCommands() const;
    // Gives the note panel look `number` (0 to 10; any other number is Whidbey), offering it
    // to every themed panel of the window and asking StyleNoteApplyStyle for each.
    void SetNoteStyle(int number);
    // The style hook: only the note panel takes a note look.
    bool StyleNoteApplyStyle(const QObject& component) const;
    // The marked look command's name (what the view settings store), and marking one by that
    // name and applying its look; an unknown name is StyleNoteTeminal10.
    QString noteLookName() const;
    void setNoteLookByName(const QString& name);

private:
    Session& m_session;
    NoteListBox& m_list;
    SmoothPanel& m_panel;
    const RibbonActions& m_actions;
    Platform& m_platform;
    Navigation& m_navigation;
    TForm5* m_dialog = nullptr;
    int m_appliedLook = -1; // none yet: the panel shows its designed look
};
