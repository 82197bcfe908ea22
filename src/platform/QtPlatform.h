#pragma once

#include "Platform.h"

// The real platform: Qt message boxes and dialogs, the desktop's registered applications,
// Qt Network for the one download, Qt WebEngine for the browser pane.
class QtPlatform : public Platform {
public:
    void message(const QString& text) override;
    void error(const QString& text) override;
    bool question(const QString& text, const QString& caption) override;
    std::optional<QString> prompt(const QString& prefill) override;
    std::optional<QString> saveFile(const QString& folder, const QString& filter) override;
    int exec(QDialog& dialog) override;
    void open(const QUrl& target) override;
    bool start(const QString& program) override;
    bool download(const QUrl& from, const QString& toPath) override;
    QWidget* createBrowser(QWidget* parent) override;
    QDateTime now() const override;

    // Longest wait for the whole download.
    static constexpr int kDownloadTimeoutMs = 5000;
};
