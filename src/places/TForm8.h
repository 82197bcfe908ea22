#pragma once

#include "PlaceCardRecord.h"

#include <QDialog>
#include <array>
#include <functional>

class Platform;
class QLineEdit;

// The place card dialog: the eight fields of a card, in add or modify mode.
class TForm8 : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Modify };

    TForm8(Platform& platform, QWidget* parent);

    // Receive the eight texts in storage order; an error they throw is shown and keeps the
    // dialog open, unless it is an AfterWriteError.
    std::function<void(const PlaceCardRecord::Values&)> addCard, modifyCard;

    void setMode(Mode mode);
    void setFields(const PlaceCardRecord::Values& values);
    PlaceCardRecord::Values fields() const;
    void clearFields();

    // 確定: the shop's name is required; the card is handed on, the fields emptied and the
    // dialog closed.
    void confirm();
    // 取消: the fields emptied and the dialog closed.
    void cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Platform& m_platform;
    Mode m_mode = Mode::Add;
    std::array<QLineEdit*, PlaceCardRecord::FieldCount> m_fields{};
};
