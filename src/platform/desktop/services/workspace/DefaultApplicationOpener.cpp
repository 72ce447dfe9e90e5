#include "platform/desktop/services/workspace/DefaultApplicationOpener.h"

#include <gio/gio.h>

#include <QCoreApplication>
#include <QString>
#include <memory>

#include "platform/text/Text.h"
#include "platform/desktop/notices/Notice.h"

namespace lanterra::desktop {

namespace {

// How the item is named in the notice: a file by its name, anything else by
// its URL.
QString itemName(const platform::Url& url) {
    if (url.isFileUrl()) {
        const std::string name = url.lastPathComponent();
        return QString::fromStdString(platform::replacingInvalidUtf8(name.empty() ? url.path() : name));
    }
    return QString::fromStdString(url.string());
}

struct Opening {
    QString name;

    static void launched(GObject*, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Opening> opening(static_cast<Opening*>(data));
        GError* error = nullptr;
        if (g_app_info_launch_default_for_uri_finish(result, &error)) return;
        const QString reason = QString::fromUtf8(error->message ? error->message : "");
        g_error_free(error);
        showNotice(QCoreApplication::translate("DefaultApplicationOpener", "“%1” could not be opened.")
                       .arg(opening->name),
                   reason);
    }
};

}  // namespace

void DefaultApplicationOpener::open(const platform::Url& url) {
    // GIO looks up the handler of the URL's scheme, or for a file its content
    // type with an asynchronous query (run on GIO's worker threads), then the
    // default application for it, and launches it.
    g_app_info_launch_default_for_uri_async(url.string().c_str(), nullptr, nullptr, &Opening::launched,
                                            new Opening{itemName(url)});
}

}  // namespace lanterra::desktop
