/*
 * Builds the modal place card dialog: eight labelled line edits, one per card field in storage
 * order, a tip line and the shared 確定/取消 row. The owner sets the mode and the fields and hooks
 * addCard and modifyCard. confirm reads the fields as they will be stored, requires a title, and
 * hands them to the callback the current mode picks through RunWrite. The fields are cleared and
 * the dialog accepted only once the write went through. Cancel and Esc clear the fields and
 * reject.
 */
#include "TForm8.h"

#include "platform/CommandBoundary.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "store/UserDocument.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Indexed by field number, so the order must follow PlaceCardRecord's fields: row f edits
// values[f].
const char* const kFieldLabels[PlaceCardRecord::FieldCount] = {
    "店家名稱", "營業項目", "店家住址", "店家電話", "給個分數", "官方網站", "營業時間", "統一編號"};
} // namespace

TForm8::TForm8(Platform& platform, QWidget* parent) : QDialog(parent), m_platform(platform) {
    setObjectName(QStringLiteral("TForm8"));
    setModal(true);
    setStyleSheet(QStringLiteral("QLabel { color: black; }"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int f = 0; f < PlaceCardRecord::FieldCount; ++f) {
        auto* edit = new QLineEdit(this);
        // Names are one-based, so field 0 is LabeledEdit1 and field 7 is LabeledEdit8.
        edit->setObjectName(QStringLiteral("LabeledEdit%1").arg(f + 1));
        edit->setMinimumWidth(280);
        form->addRow(QString::fromUtf8(kFieldLabels[f]), edit);
        m_fields[f] = edit;
    }
    // The score takes digits only.
    m_fields[PlaceCardRecord::Score]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    layout->addLayout(form);
    auto* tip = new QLabel(QStringLiteral("Tip:網址不必輸入http://"), this);
    layout->addWidget(tip);

    const Dialogs::ConfirmCancel buttons = Dialogs::AddConfirmCancel(*this, *layout);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttons.confirm, &QPushButton::clicked, this, &TForm8::confirm);
    connect(buttons.cancel, &QPushButton::clicked, this, &TForm8::cancel);
    // The title is set here, so the dialog has an add-mode title before its first showing.
    setMode(Mode::Add);
}

void TForm8::setMode(Mode mode) {
    m_mode = mode;
    setWindowTitle(mode == Mode::Add ? QStringLiteral("新增消費店家名片")
                                     : QStringLiteral("修改消費店家名片"));
}

void TForm8::setFields(const PlaceCardRecord::Values& values) {
    for (int f = 0; f < PlaceCardRecord::FieldCount; ++f)
        m_fields[f]->setText(values[f]);
}

PlaceCardRecord::Values TForm8::fields() const {
    // As they will be stored: a character a document cannot hold is left out.
    PlaceCardRecord::Values values;
    for (int f = 0; f < PlaceCardRecord::FieldCount; ++f)
        values[f] = StorableXmlText(m_fields[f]->text());
    return values;
}

void TForm8::clearFields() {
    for (QLineEdit* edit : m_fields)
        edit->clear();
}

void TForm8::confirm() {
    const PlaceCardRecord::Values values = fields();
    // The check runs on the cleaned text, so a title holding only characters StorableXmlText drops
    // counts as empty; spaces are not trimmed.
    if (values[PlaceCardRecord::Title].isEmpty()) {
        m_platform.message(QStringLiteral("消費店家標題是必填項目。"));
        return;
    }
    // The mode is read when 確定 is pressed, so setMode may change the target between showings.
    const auto& write = m_mode == Mode::Add ? addCard : modifyCard;
    // Once the card is written the dialog closes.
    RunWrite(
        m_platform, [&] { write(values); },
        [this] {
            // This runs also when a reload after the write failed with AfterWriteError. Any other
            // error from the write keeps the fields and leaves the dialog open for another try.
            clearFields();
            accept();
        });
}

void TForm8::cancel() {
    clearFields();
    reject();
}

void TForm8::keyPressEvent(QKeyEvent* event) {
    // Esc is the cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Sent through cancel rather than QDialog's own handling, so the fields are cleared as
        // with the 取消 button.
        cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}
