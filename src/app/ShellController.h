#pragma once

#include "UpdateCheck.h"

#include "platform/Navigation.h"

#include <QObject>

class CatalogueController;
class ItemsPage;
class Navigation;
class Platform;
class QTimer;
class QWidget;
class Ribbon;
class Session;
class TrainPage;
class UserPage;
class UsersController;
struct RibbonActions;

// The program's own commands: the start-up and close sequences, the update check and its
// message ticker, the font selector, help and the about box.
class ShellController : public QObject {
    Q_OBJECT
public:
    struct Views {
        UserPage& userPage;
        ItemsPage& itemsPage;
        TrainPage& trainPage;
        Ribbon& ribbon;
        const RibbonActions& actions;
        CatalogueController& catalogue;
        UsersController& users;
    };
    ShellController(Session& session, const Views& views, Platform& platform, Navigation& navigation,
                    QWidget& window);

    // The start-up sequence up to showing the window; false when a step failed (reported,
    // and the steps after it skipped).
    bool StartUp();
    void CheckForUpdate();
    // What closing the window saves: the view settings of a signed-in user, then Config.ini.
    void CloseSequence();

    // The font selector's choice: the window, the ribbon and every dialog from now on.
    void ApplyFontFamily(const QString& family);

    void HelpExecute();
    void HelpWWWExecute();
    void HelpAExecute();
    void AboutProExecute();
    // An application menu header: while signed in, the tab of what it lists.
    void MenuHeaderExecute(Page page);

    const MessageTicker& ticker() const { return m_ticker; }
    QTimer* tickerTimer() const { return m_timer; }
    // The ticker timer's tick: the next message in the message line.
    void showNextMessage();

private:
    Session& m_session;
    Views m_views;
    Platform& m_platform;
    Navigation& m_navigation;
    QWidget& m_window;
    MessageTicker m_ticker;
    QTimer* m_timer;
    QString m_updateUrl;
};
