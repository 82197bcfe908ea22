#pragma once

#include <QListWidget>
#include <functional>

// A list box that tells when a mouse button is pressed on it, after the press has moved the
// selection: some lists act on a press only, never on the keyboard's moves.
class PressList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> mousePressed;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
