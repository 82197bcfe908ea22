/*
 * Builds and runs the non-modal chart exclusion dialog. The constructor lays out the two tick
 * lists and loads the catalogue. ShowExclusions reads the stored lists from the open document and
 * fills the main list, and choosing a main item refills the sub list from the catalogue. Sub item
 * ticks go into m_lists.sub as they change, but main item ticks are read from the list only when
 * 確定 is pressed, which writes both lists back through one document edit. A sign-out closes the
 * dialog without storing anything.
 */
#include "TForm9.h"

#include "platform/CommandBoundary.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "session/Session.h"
#include "store/UserDocument.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Both lists use single selection, so each has at most one current item; for the main list that is
// the item whose sub items are shown.
QListWidget* tickList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Fills `list` with `names`, ticking those in `ticked`, without reporting the ticks.
void fill(QListWidget* list, const QStringList& names, const QStringList& ticked) {
    // Blocking signals stops the rebuild from firing itemChanged or currentTextChanged, so
    // restoring the stored ticks does not rewrite m_lists.sub, and filling the main list does not
    // itself call showSubItems.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Ticks match by name alone, so a sub item name that occurs under two main items shows
        // ticked under both.
        item->setCheckState(ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    // Row 0 becomes current while signals are still blocked, so callers must show the matching sub
    // items themselves.
    if (list->count() > 0) list->setCurrentRow(0);
}

} // namespace

TForm9::TForm9(Session& session, Platform& platform, QWidget* parent)
    : QDialog(parent), m_session(session), m_platform(platform), m_mainItems(tickList(this, "ListBox1")),
      m_subItems(tickList(this, "ListBox2")) {
    setObjectName(QStringLiteral("TForm9"));
    setWindowTitle(QStringLiteral("圖例繪製例外設定"));
    setFixedSize(325, 339);
    setModal(false);
    // The catalogue is read only here, so every later ShowExclusions lists the items as they were
    // when the dialog was built.
    m_catalogue.LoadFromFile(session.configPath(QStringLiteral("Item.txt")));

    auto* mainLabel = new QLabel(QStringLiteral("主項目"), this);
    mainLabel->setObjectName(QStringLiteral("Label1"));
    auto* subLabel = new QLabel(QStringLiteral("次項目"), this);
    subLabel->setObjectName(QStringLiteral("Label2"));
    QPushButton* help = button(this, "Button1", QStringLiteral("?"));
    help->setFixedSize(24, 22);
    QPushButton* ok = button(this, "Button2", QStringLiteral("確定"));
    QPushButton* cancel = button(this, "Button3", QStringLiteral("取消"));
    // Enter presses the focused button, and 確定 from the lists.
    ok->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 8, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->addWidget(mainLabel, 0, 0);
    auto* subHeader = new QHBoxLayout;
    subHeader->addWidget(subLabel);
    subHeader->addStretch();
    subHeader->addWidget(help);
    grid->addLayout(subHeader, 0, 1);
    grid->addWidget(m_mainItems, 1, 0);
    grid->addWidget(m_subItems, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    // Choosing a main item (by mouse on its text or by the keyboard) shows its sub items; a
    // click on its tick box ticks it as well.
    connect(m_mainItems, &QListWidget::currentTextChanged, this, &TForm9::showSubItems);
    // Every tick change of a sub item reaches the list at once.
    connect(m_subItems, &QListWidget::itemChanged, this, &TForm9::subItemTicked);
    // Only 確定 stores anything; 取消 rejects without writing, and the stored lists are read again the
    // next time the dialog is shown.
    connect(ok, &QPushButton::clicked, this, [this] { RunCommand(m_platform, [this] { Button2Click(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        m_platform.message(QStringLiteral("Tip：當您設定主項目例外時，僅在主項目繪製時有效。\n"
                                          "   \u3000\u3000若您要讓特定主項目例外時，請勾選它全部的次項目。"));
    });
    // What it would store after a sign-out belongs to nobody signed in.
    connect(&session, &Session::signedOut, this, &QDialog::reject);
}

void TForm9::ShowExclusions() {
    // When the dialog is already on screen the lists are not read again, so ticks not yet stored
    // stay as the user left them.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    Dialogs::ApplyFontFamily(*this, m_session.fontFamily());
    UserDocument& document = m_session.openDocument();
    // This replaces whatever an earlier showing left in m_lists, including sub ticks from one that
    // was cancelled.
    m_lists = ChartExclusions::Read(document);

    QStringList mains;
    m_catalogue.ListMainItems(mains);
    fill(m_mainItems, mains, m_lists.main);
    // Called by hand because fill blocked currentTextChanged; with no main items, mains.value(0)
    // passes an empty name.
    showSubItems(mains.value(0));
    // Centres the dialog on its parent: a parent centred at (600,400) puts this 325×339 dialog,
    // whose own centre is (162,169), at top-left (438,231).
    if (QWidget* w = parentWidget()) move(w->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void TForm9::showSubItems(const QString& mainItem) {
    QStringList subs;
    m_catalogue.ListSubItems(subs, mainItem);
    fill(m_subItems, subs, m_lists.sub);
}

void TForm9::subItemTicked(QListWidgetItem* item) {
    const QString name = item->text();
    // Appending only when absent keeps each name once in m_lists.sub, and unticking removes every
    // copy.
    if (item->checkState() == Qt::Checked) {
        if (!m_lists.sub.contains(name)) m_lists.sub.append(name);
    } else {
        m_lists.sub.removeAll(name);
    }
}

void TForm9::Button2Click() {
    QStringList ticked;
    // Main ticks are collected fresh from the list and replace m_lists.main entirely; sub ticks
    // were already kept current by subItemTicked.
    for (int i = 0; i < m_mainItems->count(); ++i)
        if (m_mainItems->item(i)->checkState() == Qt::Checked) ticked.append(m_mainItems->item(i)->text());
    m_lists.main = ticked;
    // Both lists go into the session's document through one edit, and accept() runs only after the
    // commit, so if writing throws, the dialog stays open.
    UserDocument::Edit edit(m_session.document(), m_session.documentPath());
    ChartExclusions::Write(edit.document(), m_lists);
    edit.commitAndKeepOpen();
    accept();
}
