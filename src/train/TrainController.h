#pragma once

#include <QObject>

class Platform;
class Session;
class TForm4;
class TrainPage;

// The saved train queries: kept in the user's document, listed on the train page and run in
// its browser pane for the page's date.
class TrainController : public QObject {
    Q_OBJECT
public:
    TrainController(Session& session, TrainPage& page, Platform& platform, QObject* parent);

    // The query dialog, created with the other dialogs at start.
    void setQueryDialog(TForm4* dialog);

    // The list from the signed-in user's document.
    void FillTrainQueryList();
    void SearchTrainAddExecute();
    void SearchTrainDelExecute();
    void SearchTrainDelAllExecute();
    // A press on the saved-query list runs the selected query for the page's date.
    void ListBox4MouseDown();

private:
    int selectedQuery() const;
    void run(const QString& entry, const QString& dateText);

    Session& m_session;
    TrainPage& m_page;
    Platform& m_platform;
    TForm4* m_dialog = nullptr;
};
