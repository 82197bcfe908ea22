#include "QtPlatform.h"

#include "BrowserFactory.h"
#include "store/AppError.h"
#include "store/SafeFile.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QProcess>
#include <QTimer>

namespace {
const QString kTitle = QStringLiteral("Sorvanta 2 Ribbon");
QWidget* owner() {
    return QApplication::activeWindow();
}

// "desc|*.ext" becomes Qt's "desc (*.ext)"; several pairs are separated by "|" too.
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // A description that already shows its pattern ("逗號分隔檔案 (*.csv)") keeps it once.
        const QString pattern = u'(' + parts[i + 1] + u')';
        out.append(parts[i].endsWith(pattern) ? parts[i] : parts[i] + u' ' + pattern);
    }
    return out.join(QStringLiteral(";;"));
}
} // namespace

void QtPlatform::message(const QString& text) {
    QMessageBox::information(owner(), kTitle, text);
}

void QtPlatform::error(const QString& text) {
    QMessageBox::critical(owner(), kTitle, text);
}

bool QtPlatform::question(const QString& text, const QString& caption) {
    return QMessageBox::question(owner(), caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> QtPlatform::prompt(const QString& prefill) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner(), QString(), QString(), QLineEdit::Normal, prefill, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtPlatform::saveFile(const QString& folder, const QString& filter) {
    const QString path = QFileDialog::getSaveFileName(owner(), QString(), folder, qtFilter(filter));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

int QtPlatform::exec(QDialog& dialog) {
    return dialog.exec();
}

void QtPlatform::open(const QUrl& target) {
    QDesktopServices::openUrl(target);
}

bool QtPlatform::start(const QString& program) {
    return QProcess::startDetached(program, {});
}

bool QtPlatform::download(const QUrl& from, const QString& toPath) {
    if (!from.isValid() || from.isEmpty()) return false;
    QNetworkAccessManager manager;
    QNetworkRequest request(from);
    request.setTransferTimeout(kDownloadTimeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(kDownloadTimeoutMs);
    // The window stays responsive while the file arrives.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool complete = reply->error() == QNetworkReply::NoError &&
                          reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    const QByteArray body = complete ? reply->readAll() : QByteArray();
    reply->deleteLater();
    if (!complete) return false;
    try {
        WriteFileSafely(toPath, body);
    } catch (const AppError&) {
        return false;
    }
    return true;
}

// Qt's setter of the context that every GL context of the program shares with.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {
// The browser engine draws through GL textures shared with the window, so it needs the
// program-wide share context. Qt makes one at start when asked to, which would load GL (and the
// software renderer) for every start; the program makes it here instead, the first time the
// browser is wanted, before the engine is loaded.
void EnsureGlobalShareContext() {
    if (QOpenGLContext::globalShareContext()) return;
    auto* context = new QOpenGLContext(qApp);
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (context->create())
        qt_gl_set_global_share_context(context);
    else
        delete context;
}
} // namespace

QWidget* QtPlatform::createBrowser(QWidget* parent) {
    EnsureGlobalShareContext();
    // Beside the program in a build or a copied folder; in the library folder once installed.
    const QString dir = QCoreApplication::applicationDirPath();
    QString error;
    for (const QString& path : {dir + QStringLiteral("/sorvanta_browser.so"),
                                dir + QStringLiteral("/" SORVANTA_PLUGIN_RELDIR "/sorvanta_browser.so")}) {
        if (!QFileInfo::exists(path)) continue;
        QPluginLoader loader(path);
        if (auto* factory = qobject_cast<BrowserFactory*>(loader.instance()))
            return factory->createBrowser(parent);
        error = loader.errorString();
    }
    // Without its engine the pane says so; it still takes a "url" so the page keeps working.
    auto* missing = new QLabel(QStringLiteral("無法載入瀏覽器元件。") +
                                   (error.isEmpty() ? QString() : QStringLiteral("\n") + error),
                               parent);
    missing->setAlignment(Qt::AlignCenter);
    missing->setWordWrap(true);
    return missing;
}

QDateTime QtPlatform::now() const {
    return QDateTime::currentDateTime();
}
