/*
 * Collects a note title and body in a modal dialog, puts them into the form they will be stored
 * in, checks them with NoteRecord::Check and hands them to the owner's addNote callback through
 * RunWrite. A message is shown and the dialog stays open when a check fails. addNote must be set
 * before confirm can run. clearFields readies the dialog for its next use.
 */
#include "TForm5.h"

#include "NoteRecord.h"
#include "platform/CommandBoundary.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "store/UserDocument.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm5::TForm5(Platform& platform, QWidget* parent) : QDialog(parent), m_platform(platform) {
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("記事新增"));
    setModal(true);
    resize(420, 360);
    // Labels stay black whatever palette the dialog inherits.
    setStyleSheet(QStringLiteral("QLabel { color: black; }"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("標題"), this));
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("LabeledEdit1"));
    layout->addWidget(m_title);
    layout->addWidget(new QLabel(QStringLiteral("內文"), this));
    m_body = new QPlainTextEdit(this);
    m_body->setObjectName(QStringLiteral("Memo1"));
    // Tab moves focus on to the buttons instead of typing a tab character into the body.
    m_body->setTabChangesFocus(true);
    layout->addWidget(m_body, 1);
    layout->addWidget(new QLabel(QStringLiteral("Tip：標題限制20字，內文限制500字。"), this));

    const Dialogs::ConfirmCancel buttons = Dialogs::AddConfirmCancel(*this, *layout);

    // Confirm goes through the checks rather than straight to accept, so bad input never closes
    // the dialog.
    connect(buttons.confirm, &QPushButton::clicked, this, &TForm5::confirm);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm5::clearFields() {
    m_title->clear();
    m_body->clear();
    m_title->setFocus();
}

void TForm5::confirm() {
    // Checked as it will be stored: a character a document cannot hold is left out.
    const QString title = StorableXmlText(m_title->text());
    // The body is turned into its CR LF form before the check, so the limits apply to that form
    // and not to what the editor shows.
    const QString body = StorableXmlText(NoteRecord::BodyWithCrLf(m_body->toPlainText()));
    switch (NoteRecord::Check(title, body)) {
    case NoteRecord::Problem::TooLong:
        m_platform.message(QStringLiteral("標題或內文超過限制字數。"));
        return;
    case NoteRecord::Problem::Empty:
        m_platform.message(QStringLiteral("標題或內文不得為空。"));
        return;
    case NoteRecord::Problem::None:
        break;
    }
    // Once the note is written the dialog closes.
    RunWrite(
        m_platform, [&] { addNote(title, body); }, [this] { accept(); });
}
