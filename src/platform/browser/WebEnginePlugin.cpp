// The browser pane as a plugin: the only code that links the browser engine.
#include "platform/BrowserFactory.h"

#include <QObject>
#include <QWebEngineView>

class WebEnginePlugin : public QObject, public BrowserFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SORVANTA_BROWSER_FACTORY_IID)
    Q_INTERFACES(BrowserFactory)
public:
    QWidget* createBrowser(QWidget* parent) override { return new QWebEngineView(parent); }
};

#include "WebEnginePlugin.moc"
