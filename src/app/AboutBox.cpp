#include "AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

AboutBox::AboutBox(const QString& fontFamily, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("關於本程式"));
    setFixedSize(493, 303);
    QFont f = font();
    f.setFamily(fontFamily);
    setFont(f);

    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel(QStringLiteral("Sorvanta 2 Ribbon"), this);
    QFont big = product->font();
    big.setPointSize(16);
    big.setBold(true);
    product->setFont(big);
    layout->addWidget(product);
    layout->addWidget(new QLabel(QStringLiteral("2.0.7 Beta"), this));
    layout->addWidget(new QLabel(QStringLiteral("連絡信箱：support@sorvanta.example"), this));
    layout->addWidget(new QLabel(QStringLiteral("作者的話"), this));
    auto* note = new QTextBrowser(this);
    QFont black = note->font();
    black.setPointSize(10);
    note->setFont(black);
    note->setHtml(QStringLiteral("<p>感謝您使用 Sorvanta 2 Ribbon。這是一套簡單、可靠的個人記帳軟體，"
                                 "所有資料都存放在程式資料夾裡，您可以隨時備份。</p>"));
    layout->addWidget(note, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    layout->addLayout(row);
}
