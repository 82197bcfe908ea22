#pragma once

#include <QDialog>

// The about box: product name, version, contact and the author's note.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const QString& fontFamily, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};
