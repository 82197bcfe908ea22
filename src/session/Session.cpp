#include "Session.h"

#include <QDir>

Session::Session(const QString& programFolder, QObject* parent)
    : QObject(parent), m_folder(QDir(programFolder).absolutePath()) {}

QString Session::configPath(const QString& name) const { return m_folder + QStringLiteral("/Config/") + name; }

QString Session::userFolder() const { return m_folder + QStringLiteral("/User"); }

void Session::signIn(const QString& name, const QString& documentPath) {
    m_currentUser = name;
    m_documentPath = documentPath;
    m_documentRead = false;
    emit signedIn();
}

void Session::signOut() {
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
