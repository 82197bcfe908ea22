/*
 * Gives scripted answers to the program's platform calls and counts or records each one. Queued
 * answers are used front first, and an empty queue answers No or Cancel. Dialogs and downloads go
 * to the onExec and onDownload callbacks when set; otherwise they are rejected or fail.
 */
#include "FakePlatform.h"

#include <QDialog>
#include <QUrl>
#include <QVariant>
#include <QWidget>

namespace {
// A queued nullopt means Cancel, unlike a queued empty string; either way the entry is used up.
std::optional<QString> takeFront(std::deque<std::optional<QString>>& queue) {
    const bool answered = queue.front().has_value();
    const QString text = queue.front().value_or(QString());
    queue.pop_front();
    if (!answered) return std::nullopt;
    return text;
}
} // namespace

bool FakePlatform::question(const QString& text, const QString& caption) {
    questions.append(caption + u'|' + text);
    // Each question is recorded before answering, so a test sees it even when the queue is empty
    // and the answer is No.
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

// The prefill is ignored; the answer comes only from the queue.
std::optional<QString> FakePlatform::prompt(const QString&) {
    if (prompts.empty()) return std::nullopt;
    return takeFront(prompts);
}

std::optional<QString> FakePlatform::saveFile(const QString& folder, const QString& filter) {
    saveFilters.append(filter);
    saveRequests.append(folder + u'|' + filter);
    if (savePaths.empty()) return std::nullopt;
    return takeFront(savePaths);
}

int FakePlatform::exec(QDialog& dialog) { return onExec ? onExec(dialog) : QDialog::Rejected; }

bool FakePlatform::download(const QUrl& from, const QString& toPath) {
    ++downloads;
    return onDownload ? onDownload(from, toPath) : false;
}

QWidget* FakePlatform::createBrowser(QWidget* parent) {
    ++browsersCreated;
    // A plain widget owned by parent stands in for the browser, its "url" property starting as an
    // empty QUrl.
    auto* w = new QWidget(parent);
    w->setProperty("url", QUrl());
    return w;
}
