#pragma once

#include <QString>
#include <exception>

// An error a command does not handle itself; the command boundary shows its text
// in the error box and the command stops. The text is already user-facing.
class AppError : public std::exception {
public:
    explicit AppError(QString text);
    const QString& text() const noexcept { return m_text; }
    const char* what() const noexcept override;

private:
    QString m_text;
    QByteArray m_utf8;
};

// An error after a command's change was already written (the views could not be reloaded).
// The change stands; the caller goes on as after success and shows the error then.
class AfterWriteError : public AppError {
public:
    using AppError::AppError;
};
