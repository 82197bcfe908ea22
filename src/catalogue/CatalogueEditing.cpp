/*
 * Changes the catalogue's lines in place. Main items are ">name" lines, sub items are "<name"
 * lines and ";" closes a block. Every lookup matches a whole line, mark included, and acts on the
 * first match only.
 */
#include "CatalogueEditing.h"

#include "TAccItem.h"

namespace CatalogueEditing {

namespace {
bool renameLine(QStringList& lines, QChar mark, const QString& oldName, const QString& newName) {
    // indexOf compares whole lines. For example, renaming "A" finds the line ">A" but not ">AB".
    const qsizetype at = lines.indexOf(mark + oldName);
    if (at < 0) return false;
    lines[at] = mark + newName;
    return true;
}
} // namespace

bool AddMainItem(TAccItem& catalogue, const QString& name) {
    QStringList& lines = catalogue.lines();
    // A new main item goes at the end, as its own empty block closed by ";".
    if (lines.contains(u'>' + name)) return false;
    lines << u'>' + name << QStringLiteral(";");
    return true;
}

SubItemAdded AddSubItem(TAccItem& catalogue, const QString& mainItem, const QString& name) {
    QStringList& lines = catalogue.lines();
    // The existence test covers every "<name" line in the file, not only those under mainItem.
    if (lines.contains(u'<' + name)) return SubItemAdded::Exists;
    const qsizetype main = lines.indexOf(u'>' + mainItem);
    if (main < 0) return SubItemAdded::NoMainItem;
    // The new sub item goes directly below the main item's line, ahead of its existing sub items.
    lines.insert(main + 1, u'<' + name);
    return SubItemAdded::Added;
}

bool RenameMainItem(TAccItem& catalogue, const QString& oldName, const QString& newName) {
    return renameLine(catalogue.lines(), u'>', oldName, newName);
}

bool RenameSubItem(TAccItem& catalogue, const QString& oldName, const QString& newName) {
    return renameLine(catalogue.lines(), u'<', oldName, newName);
}

void DeleteMainItem(TAccItem& catalogue, const QString& name) {
    QStringList& lines = catalogue.lines();
    const qsizetype start = lines.indexOf(u'>' + name);
    if (start < 0) return;
    // Example: for lines [">A", "<x", ";", ">B"], deleting A gives start 0 and a ";" at 2, so end
    // is 3. Three lines are removed, and [">B"] is left.
    qsizetype end = lines.indexOf(QStringLiteral(";"), start + 1);
    end = end < 0 ? lines.size() : end + 1;
    lines.remove(start, end - start);
}

void DeleteSubItem(TAccItem& catalogue, const QString& name) {
    QStringList& lines = catalogue.lines();
    const qsizetype at = lines.indexOf(u'<' + name);
    if (at >= 0) lines.removeAt(at);
}

} // namespace CatalogueEditing
