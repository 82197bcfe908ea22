#pragma once

// The seven pages, in ribbon tab order.
enum class Page { Ledger = 0, Items, Chart, Train, Note, Mining, User };

// What a command may ask of the main window: which page is on screen, and to show another
// (the ribbon's tab follows).
class Navigation {
public:
    virtual ~Navigation() = default;
    virtual void showPage(Page page) = 0;
    virtual Page currentPage() const = 0;
};
