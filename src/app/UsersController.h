#pragma once

#include <QObject>
#include <memory>

class AccountsController;
class ItemsPage;
class LedgerController;
class Navigation;
class NotesController;
class PlacesController;
class Platform;
class QLockFile;
class QWidget;
class Session;
class TrainController;
class TrainPage;
class UserPage;
struct RibbonActions;

// Users and sign-in: the user list, adding and deleting users, and signing in (which loads
// every view from the user's document) and out.
class UsersController : public QObject {
    Q_OBJECT
public:
    struct Views {
        UserPage& userPage;
        ItemsPage& itemsPage;
        TrainPage& trainPage;
        const RibbonActions& actions;
        LedgerController& ledger;
        AccountsController& accounts;
        TrainController& train;
        NotesController& notes;
        PlacesController& places;
    };
    UsersController(Session& session, const Views& views, Platform& platform, Navigation& navigation,
                    QWidget& window);

    void RefreshUserList();
    void UserAddExecute();
    void UserDelExecute();
    void UserLoginExecute();
    void UserExitExecute();

    // The sign-in loader: every view of the signed-in user, in this order.
    void LoadUserData();
    void RestoreViewSettings();
    void SaveViewSettings();

private:
    QString typedUserName() const;
    // The user's lock, or null (the user told why) while another program holds it.
    std::unique_ptr<QLockFile> lockUser(const QString& name);
    void setCaption(const QString& user);

    Session& m_session;
    Views m_views;
    Platform& m_platform;
    Navigation& m_navigation;
    QWidget& m_window;
};
