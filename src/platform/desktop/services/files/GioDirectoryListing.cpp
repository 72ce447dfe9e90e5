#include "platform/desktop/services/files/GioDirectoryListing.h"

#include <gio/gio.h>

#include <memory>

#include "platform/desktop/runtime/GlibPointers.h"
#include "platform/text/Text.h"

namespace lanterra::desktop {

namespace {

// Only what choosing and showing a child needs: anything more (sizes, times,
// access rights, icons) can cost the server extra work for every child.
constexpr const char* listedAttributes = G_FILE_ATTRIBUTE_STANDARD_NAME "," G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME
    "," G_FILE_ATTRIBUTE_STANDARD_TYPE "," G_FILE_ATTRIBUTE_STANDARD_IS_HIDDEN;

platform::Error gioError(const GError* failure, const std::string& path) {
    platform::Error error;
    error.domain = "GIOErrorDomain";
    error.code = failure ? failure->code : 0;
    error.localizedDescription = failure && failure->message ? failure->message : "The folder could not be read.";
    error.details.emplace("NSFilePath", path);
    return error;
}

// Whether the child is a folder. A symbolic link is followed, once, to what
// it leads to; one that leads nowhere counts as a file.
bool isFolder(GFileEnumerator* enumerator, GFileInfo* info) {
    const GFileType type = g_file_info_get_file_type(info);
    if (type == G_FILE_TYPE_DIRECTORY) return true;
    if (type != G_FILE_TYPE_SYMBOLIC_LINK) return false;
    GObjectPtr<GFile> child(g_file_enumerator_get_child(enumerator, info));
    GObjectPtr<GFileInfo> target(
        g_file_query_info(child.get(), G_FILE_ATTRIBUTE_STANDARD_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    return target && g_file_info_get_file_type(target.get()) == G_FILE_TYPE_DIRECTORY;
}

}  // namespace

platform::Result<platform::DirectoryEntries> GioDirectoryListing::list(const std::string& rootUri,
                                                                      std::string_view relativePath,
                                                                      const std::string& shownPath,
                                                                      bool skipHidden) {
    GObjectPtr<GFile> root(g_file_new_for_uri(rootUri.c_str()));
    GObjectPtr<GFile> folder(relativePath.empty()
                                 ? static_cast<GFile*>(g_object_ref(root.get()))
                                 : g_file_resolve_relative_path(root.get(), std::string(relativePath).c_str()));
    GError* failure = nullptr;
    GObjectPtr<GFileEnumerator> enumerator(g_file_enumerate_children(
        folder.get(), listedAttributes, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, &failure));
    if (!enumerator) {
        OwnedGError owned(failure);
        return gioError(owned.get(), shownPath);
    }

    platform::DirectoryEntries entries;
    std::string shown;
    for (;;) {
        // GVfs sends the children in batches; each call takes the next one
        // from the batch at hand, and waits only when it is used up.
        GObjectPtr<GFileInfo> info(g_file_enumerator_next_file(enumerator.get(), nullptr, &failure));
        if (!info) {
            if (failure) {
                OwnedGError owned(failure);
                return gioError(owned.get(), shownPath);
            }
            break;
        }
        const char* rawName = g_file_info_get_name(info.get());
        if (rawName == nullptr || rawName[0] == '\0') continue;
        if (skipHidden && (rawName[0] == '.' || g_file_info_get_is_hidden(info.get()))) continue;

        const std::string_view name(rawName);
        const char* displayName = g_file_info_get_display_name(info.get());
        std::string_view display;
        if (displayName != nullptr && displayName[0] != '\0') {
            display = displayName;
        } else if (platform::isValidUtf8(name)) {
            display = name;
        } else {
            shown = platform::replacingInvalidUtf8(name);
            display = shown;
        }
        platform::DirectoryEntries::Values values;
        values.isDirectory = isFolder(enumerator.get(), info.get());
        values.localizedName = display;
        values.name = display;
        entries.add(name, values);
    }
    g_file_enumerator_close(enumerator.get(), nullptr, nullptr);
    return entries;
}

}  // namespace lanterra::desktop
