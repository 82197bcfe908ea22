#pragma once

#include "catalogue/TAccItem.h"
#include "store/UserDocument.h"

#include <QObject>
#include <QStringList>
#include <memory>

class Clock;
class QLockFile;

// What every command reads: the program folder, who is signed in and their document, the
// main catalogue and the signed-in user's account names. Pages and dialogs that show one of
// these refill themselves from the signals.
class Session : public QObject {
    Q_OBJECT
public:
    Session(const QString& programFolder, const Clock& clock, QObject* parent = nullptr);
    ~Session() override;

    const QString& programFolder() const { return m_folder; }
    QString configPath(const QString& name) const; // <folder>/Config/<name>
    QString userFolder() const;                    // <folder>/User
    QString backupRoot() const;                    // <folder>/User/.backup

    // "1" while nobody is signed in.
    const QString& CurrentUser() const { return m_currentUser; }
    bool isSignedIn() const { return m_currentUser != QLatin1String("1"); }
    // The signed-in user's document, as the user scan found it.
    const QString& documentPath() const { return m_documentPath; }
    // Whether sign-in got as far as reading the document: only then is there a view state
    // to save into it at sign-out.
    bool documentRead() const { return m_documentRead; }
    void markDocumentRead() { m_documentRead = true; }
    void signIn(const QString& name, const QString& documentPath);
    void signOut();
    // The lock that keeps the signed-in user to this program; released at sign-out.
    void holdLock(std::unique_ptr<QLockFile> lock);
    void releaseLock();

    // Daily copies of the signed-in user's document kept (0: none); taken before the first
    // write of each day.
    void setBackupDays(int days) { m_backupDays = days; }
    void keepDailyCopy() const;

    UserDocument& document() { return m_document; }
    // The signed-in user's document open for reading, read again only when the file changed
    // since; left open, so the next command needs no second parse. Throws AppError as open().
    UserDocument& openDocument();
    TAccItem& catalogue() { return m_catalogue; }
    const TAccItem& catalogue() const { return m_catalogue; }
    // Loads the main catalogue from Config/Item.txt; throws AppError when it cannot be read.
    void loadCatalogue();
    // The catalogue was changed or saved: its copies refill.
    void notifyCatalogueChanged() { emit catalogueChanged(); }

    // The main window's font family, which every dialog takes when shown.
    const QString& fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString& family) { m_fontFamily = family; }

    const QStringList& accountList() const { return m_accountList; }
    void setAccountList(const QStringList& accounts);

signals:
    void signedIn();
    void signedOut();
    void accountsChanged();
    void catalogueChanged();

private:
    QString m_folder;
    QString m_currentUser = QStringLiteral("1");
    QString m_documentPath;
    bool m_documentRead = false;
    UserDocument m_document;
    TAccItem m_catalogue;
    QStringList m_accountList;
    QString m_fontFamily;
    const Clock& m_clock;
    int m_backupDays = 10;
    std::unique_ptr<QLockFile> m_lock;
};
