/*
 * Asks GIO for the display name of the folder handler on every call and falls back to a translated
 * "File Manager".
 */
#include "platform/desktop/services/workspace/FileManagerName.h"

#include <gio/gio.h>

#include <QCoreApplication>

namespace lanterra::desktop {

std::string defaultFileManagerName() {
    std::string name;
    if (GAppInfo* application = g_app_info_get_default_for_type("inode/directory", FALSE)) {
        if (const char* shown = g_app_info_get_display_name(application); shown != nullptr) name = shown;
        // GIO hands back an owned reference, so it is released only after the name has been
        // copied.
        g_object_unref(application);
    }
    if (name.empty()) name = QCoreApplication::translate("FileManagerName", "File Manager").toStdString();
    return name;
}

}  // namespace lanterra::desktop
