#pragma once

#include "store/Clock.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

class QDialog;
class QWidget;

// The only way the program reaches the user's modal answers and the operating system.
// Tests pass a scripted fake.
class Platform : public Clock {
public:
    virtual ~Platform() = default;
    virtual void message(const QString& text) = 0; // plain message box
    virtual void error(const QString& text) = 0;   // error box of an uncaught command error
    virtual bool question(const QString& text, const QString& caption) = 0; // Yes/No; true = Yes
    virtual std::optional<QString> prompt(const QString& prefill) = 0; // the text prompt; nullopt = Cancel
    virtual std::optional<QString> saveFile(const QString& folder,
                                            const QString& filter) = 0; // "desc|*.ext"; nullopt = Cancel
    virtual int exec(QDialog& dialog) = 0;                              // shows a program dialog modally
    virtual void open(const QUrl& target) = 0;      // file or address, registered application
    virtual bool start(const QString& program) = 0; // program by bare name
    virtual bool download(const QUrl& from,
                          const QString& toPath) = 0;    // true only when the whole file arrived
    virtual QWidget* createBrowser(QWidget* parent) = 0; // has a Qt property "url" (QUrl)
    QDateTime now() const override = 0;                  // the clock
};
