/*
 * Builds a fixed-size about dialog in the caller's font family. It shows an icon and three heading
 * lines above a read-only note, with one default button that accepts the dialog. Each time it is
 * shown, it recentres itself on a screen before the normal show handling runs.
 */
#include "AboutBox.h"

#include "platform/CommandIcons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

AboutBox::AboutBox(const QString& fontFamily, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("關於本程式"));
    // The size is fixed, so the layout cannot grow the dialog. The note, added with stretch 1,
    // takes whatever height the heading and the button row leave.
    setFixedSize(493, 303);
    QFont f = font();
    f.setFamily(fontFamily);
    setFont(f);

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    // Rendering at the dialog's device pixel ratio keeps the 64 by 64 icon sharp on high-density
    // screens.
    icon->setPixmap(ProgramIcon().pixmap(QSize(64, 64), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignTop);
    head->addWidget(icon);
    auto* lines = new QVBoxLayout;
    auto* product = new QLabel(QStringLiteral("Sorvanta 2 Ribbon"), this);
    QFont big = product->font();
    big.setPointSize(16);
    big.setBold(true);
    product->setFont(big);
    lines->addWidget(product);
    lines->addWidget(new QLabel(QStringLiteral("2.0.7 Beta"), this));
    lines->addWidget(new QLabel(QStringLiteral("連絡信箱：support@sorvanta.example"), this));
    head->addLayout(lines, 1);
    layout->addLayout(head);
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
    // Because this is the default button, Enter accepts the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    layout->addLayout(row);
}

void AboutBox::showEvent(QShowEvent* event) {
    // Centred on the screen, wherever the main window stands.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The frame size includes the window decoration, so the whole window is centred, not only
        // its client area.
        QRect r(QPoint(0, 0), frameGeometry().size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    QDialog::showEvent(event);
}
