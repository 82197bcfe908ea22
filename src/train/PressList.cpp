/*
 * Relays each mouse press to mousePressed after the base class updates the selection.
 */
#include "PressList.h"

void PressList::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    if (mousePressed) mousePressed();
}
