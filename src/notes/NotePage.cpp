/*
 * Builds the note page: a fixed-width frame on the left with a header label over the note list,
 * and the note panel to its right. Both children are created here and handed out through the
 * page's accessors.
 */
#include "NotePage.h"

#include "NoteListBox.h"
#include "SmoothPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

NotePage::NotePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotePage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);

    // The index: a header over the list, in one frame.
    auto* index = new QFrame(this);
    index->setObjectName(QStringLiteral("NoteIndex"));
    index->setFixedWidth(270);
    // The object-name selector keeps the border and white background on the frame itself, not on
    // its children.
    index->setStyleSheet(QStringLiteral("#NoteIndex { border: 1px solid #b7c6da; background: white; }"));
    auto* column = new QVBoxLayout(index);
    // The 1 px margins keep the header and list inside the frame's border.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    auto* header = new QLabel(QStringLiteral("記事索引"), index);
    header->setObjectName(QStringLiteral("NoteIndexHeader"));
    header->setFixedHeight(28);
    header->setIndent(8);
    header->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f3f8fe, "
                       "stop:1 #d5e4f6); color: #1b3f6b; font-weight: bold;"
                       "border-bottom: 1px solid #b7c6da;"));
    m_list = new NoteListBox(index);
    column->addWidget(header);
    column->addWidget(m_list, 1);

    m_panel = new SmoothPanel(this);
    // NotesController::StyleNoteApplyStyle matches this object name, so renaming the panel stops
    // note looks from reaching it.
    m_panel->setObjectName(QStringLiteral("AdvSmoothPanel1"));
    layout->addWidget(index);
    // A stretch of 1 gives the panel all the width the fixed index leaves.
    layout->addWidget(m_panel, 1);
}
