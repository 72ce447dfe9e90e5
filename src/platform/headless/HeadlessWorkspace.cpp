/*
 * Records the URLs the program opens and answers file icons by kind. An open fails when its URL
 * starts with a prefix a test marked as failing.
 */
#include "platform/headless/HeadlessWorkspace.h"

#include <algorithm>

namespace lanterra::headless {

HeadlessWorkspace::HeadlessWorkspace(EventRecord& record, const HeadlessFileSystem& files)
    : record_(record), files_(files) {}

bool HeadlessWorkspace::openURL(const Url& url) {
    record_.record("openURL", url.string());
    opened_.push_back(url);
    // rfind(prefix, 0) only matches at position 0, so this is a starts-with test; with no failing
    // prefixes, none_of is true and every open succeeds.
    return std::none_of(failingPrefixes_.begin(), failingPrefixes_.end(),
                        [&](const std::string& prefix) { return url.string().rfind(prefix, 0) == 0; });
}

platform::Image HeadlessWorkspace::iconForFile(const std::string& path) {
    platform::Image icon;
    // An empty or relative path is never asked of the file system and always gets the file icon.
    const bool directory = !path.empty() && path.front() == '/' && files_.isDirectory(path);
    icon.name = directory ? "folder" : "file";
    icon.size = iconSize_;
    return icon;
}

}  // namespace lanterra::headless
