#pragma once

#include <QtPlugin>

class QWidget;

// What the browser plugin offers: the browser pane, a widget with a Qt property "url" (QUrl).
// The browser engine lives in the plugin alone, so the program pays for it only once the
// pane is first wanted.
class BrowserFactory {
public:
    virtual ~BrowserFactory() = default;
    virtual QWidget* createBrowser(QWidget* parent) = 0;
};

#define SORVANTA_BROWSER_FACTORY_IID "org.sorvanta.BrowserFactory/1"
Q_DECLARE_INTERFACE(BrowserFactory, SORVANTA_BROWSER_FACTORY_IID)
