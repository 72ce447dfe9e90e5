/*
 * Classifies the running program's installation. It first compares the program's path with the
 * packaged path, then looks for a <prefix>/bin plus <prefix>/share/lanterra/strings layout;
 * anything else, an empty path included, counts as a build folder.
 */
#include "platform/desktop/services/system/InstallationKind.h"

#include <filesystem>
#include <system_error>

namespace lanterra::desktop {

namespace {

namespace fs = std::filesystem;

bool isPackagedProgram(const std::string& executablePath, const std::string& packagedProgramPath) {
    // No packaged path means never a package.
    if (packagedProgramPath.empty()) return false;
    if (executablePath == packagedProgramPath) return true;
    // The same file reached through links (a merged /usr: /bin is /usr/bin).
    std::error_code error;
    // weakly_canonical resolves links in the existing part of each path; any error means no match.
    const fs::path running = fs::weakly_canonical(executablePath, error);
    if (error) return false;
    const fs::path packaged = fs::weakly_canonical(packagedProgramPath, error);
    return !error && running == packaged;
}

}  // namespace

std::string packagedProgramPath() {
#ifdef LANTERRA_PACKAGED_PROGRAM_PATH
    return LANTERRA_PACKAGED_PROGRAM_PATH;
#else
    return {};
#endif
}

InstallationKind installationKindOf(const std::string& executablePath, const std::string& packagedProgramPath) {
    if (executablePath.empty()) return InstallationKind::buildFolder;
    if (isPackagedProgram(executablePath, packagedProgramPath)) return InstallationKind::debianPackage;
    const fs::path program(executablePath);
    const fs::path prefix = program.parent_path().parent_path();
    std::error_code error;
    // For example, /usr/local/bin/lanterra with /usr/local/share/lanterra/strings present is
    // installed by hand; a failed check counts as absent.
    if (program.parent_path().filename() == "bin" && fs::is_directory(prefix / "share" / "lanterra" / "strings", error))
        return InstallationKind::installedByHand;
    return InstallationKind::buildFolder;
}

}  // namespace lanterra::desktop
