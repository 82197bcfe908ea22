#pragma once

#include "platform/Platform.h"

#include <QStringList>
#include <deque>
#include <functional>

// A scripted platform: records what the program shows and answers from queues.
class FakePlatform : public Platform {
public:
    void message(const QString& text) override { messages.append(text); }
    void error(const QString& text) override { errors.append(text); }
    bool question(const QString& text, const QString& caption) override;
    std::optional<QString> prompt(const QString& prefill) override;
    std::optional<QString> saveFile(const QString& folder, const QString& filter) override;
    int exec(QDialog& dialog) override;
    void open(const QUrl& target) override { opened.append(target); }
    bool start(const QString& program) override {
        started.append(program);
        return false;
    }
    bool download(const QUrl& from, const QString& toPath) override;
    QWidget* createBrowser(QWidget* parent) override;
    QDateTime now() const override { return clock; }

    QStringList messages, errors, questions, started;
    QList<QUrl> opened;
    std::deque<bool> answers;                                    // question answers; empty = No
    std::deque<std::optional<QString>> prompts;                  // prompt answers; empty = Cancel
    std::deque<std::optional<QString>> savePaths;                // save dialog answers; empty = Cancel
    QStringList saveFilters;                                     // the filter of each save dialog shown
    QStringList saveRequests;                                    // each save dialog as "folder|filter"
    std::function<int(QDialog&)> onExec;                         // scripts a dialog; unset = rejected
    std::function<bool(const QUrl&, const QString&)> onDownload; // unset = no network
    int downloads = 0;
    int browsersCreated = 0;
    QDateTime clock = QDateTime(QDate(2026, 12, 13), QTime(9, 30));
};
