#include "platform/desktop/services/system/InstallationKind.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace lanterra::desktop {

namespace {

namespace fs = std::filesystem;

bool packageListsFile(const std::string& dpkgInfoDirectory, const std::string& path) {
    std::ifstream list(fs::path(dpkgInfoDirectory) / "lanterra.list");
    std::string line;
    while (std::getline(list, line))
        if (line == path) return true;
    return false;
}

}  // namespace

InstallationKind installationKindOf(const std::string& executablePath, const std::string& dpkgInfoDirectory) {
    if (executablePath.empty()) return InstallationKind::buildFolder;
    if (packageListsFile(dpkgInfoDirectory, executablePath)) return InstallationKind::debianPackage;
    // A package's files are listed under their own names, not through the
    // links that may lead to them (a merged /usr: /bin is /usr/bin).
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(executablePath, error);
    if (!error && canonical.string() != executablePath && packageListsFile(dpkgInfoDirectory, canonical.string()))
        return InstallationKind::debianPackage;
    const fs::path program(executablePath);
    const fs::path prefix = program.parent_path().parent_path();
    if (program.parent_path().filename() == "bin" && fs::is_directory(prefix / "share" / "lanterra" / "strings", error))
        return InstallationKind::installedByHand;
    return InstallationKind::buildFolder;
}

}  // namespace lanterra::desktop
