#pragma once

#include <QDialog>
#include <functional>

class Platform;
class QLineEdit;
class QPlainTextEdit;

// The note dialog (記事新增): a title and a body, checked before they are handed on.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    TForm5(Platform& platform, QWidget* parent);

    // Receives the title and the body (line breaks as CR LF) of an accepted note; an error
    // it throws is shown and keeps the dialog open.
    std::function<void(const QString& title, const QString& body)> addNote;

    // Empties the title and the body.
    void clearFields();
    // 確定: the two limits, then emptiness, then the note is added and the dialog closes.
    void confirm();

private:
    Platform& m_platform;
    QLineEdit* m_title;
    QPlainTextEdit* m_body;
};
