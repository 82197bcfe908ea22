/*
 * Holds what commands share and emits a signal when sign-in, sign-out, the catalogue or the
 * account list changes. The constructor points the document's beforeSave hook at keepDailyCopy, so
 * a save first asks for the day's backup copy. That copy is filed under the signed-in user and
 * taken from the stored document path.
 */
#include "Session.h"

#include "store/Backups.h"
#include "store/Clock.h"

#include <QDir>
#include <QLockFile>

Session::Session(const QString& programFolder, const Clock& clock, QObject* parent)
    : QObject(parent), m_folder(QDir(programFolder).absolutePath()), m_clock(clock) {
    m_document.beforeSave = [this](const QString&) { keepDailyCopy(); };
}

Session::~Session() = default;

QString Session::backupRoot() const {
    return userFolder() + QStringLiteral("/.backup");
}

void Session::keepDailyCopy() const {
    // With nobody signed in or no document path there is no user to file a copy under, so nothing
    // is copied.
    if (!isSignedIn() || m_documentPath.isEmpty()) return;
    Backups::KeepDailyCopy(m_documentPath, backupRoot(), m_currentUser, m_clock.now().date(), m_backupDays);
}

void Session::holdLock(std::unique_ptr<QLockFile> lock) {
    m_lock = std::move(lock);
}

void Session::releaseLock() {
    m_lock.reset();
}

QString Session::configPath(const QString& name) const {
    return m_folder + QStringLiteral("/Config/") + name;
}

QString Session::userFolder() const {
    return m_folder + QStringLiteral("/User");
}

void Session::signIn(const QString& name, const QString& documentPath) {
    m_currentUser = name;
    m_documentPath = documentPath;
    m_documentRead = false;
    emit signedIn();
}

void Session::signOut() {
    // Back to the "1" marker that isSignedIn reads as nobody; the document path is left as it was.
    m_currentUser = QStringLiteral("1");
    m_documentRead = false;
    emit signedOut();
}

void Session::loadCatalogue() {
    m_catalogue.LoadFromFile(configPath(QStringLiteral("Item.txt")));
    emit catalogueChanged();
}

void Session::setAccountList(const QStringList& accounts) {
    m_accountList = accounts;
    emit accountsChanged();
}

UserDocument& Session::openDocument() {
    // The file name is set on each call, since a later signIn may have changed the path.
    m_document.setFileName(m_documentPath);
    m_document.open();
    return m_document;
}
