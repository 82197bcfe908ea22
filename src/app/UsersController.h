#pragma once

#include <QObject>
#include <functional>
#include <memory>

class AccountsController;
class ItemsPage;
class LedgerController;
class Navigation;
class Platform;
class QLockFile;
class QWidget;
class Session;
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

    // Fills the saved train queries at sign-in.
    std::function<void()> fillTrainQueryList;
    // The sign-in loader's calls into the notebook and the card book.
    std::function<void()> fillNoteList;
    std::function<void()> fillPlaceCardList;
    std::function<void()> applyCardListFonts;

private:
    QString typedUserName() const;
    // The user's lock, or null (the user told why) while another program holds it.
    std::unique_ptr<QLockFile> lockUser(const QString& name);
    void setCaption(const QString& user);
    // The views of later features, filled at their place in LoadUserData.
    void FillTrainQueryList() {
        if (fillTrainQueryList) fillTrainQueryList();
    }
    void FillNoteList() {
        if (fillNoteList) fillNoteList();
    }
    void FillPlaceCardList() {
        if (fillPlaceCardList) fillPlaceCardList();
    }
    void ApplyCardListFonts() {
        if (applyCardListFonts) applyCardListFonts();
    }

    Session& m_session;
    Views m_views;
    Platform& m_platform;
    Navigation& m_navigation;
    QWidget& m_window;
};
