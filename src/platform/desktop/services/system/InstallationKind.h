#pragma once

#include <string>

namespace lanterra::desktop {

// How the running program came to be where it is, which decides how it is
// updated.
enum class InstallationKind {
    // Installed from a Debian package: the package manager updates it.
    debianPackage,
    // Installed without a package (cmake --install into some prefix): a
    // newer build installed the same way replaces it.
    installedByHand,
    // Run from the folder it was built in: the sources are updated and
    // built again.
    buildFolder,
};

// Where the Debian package installs the program, when this program was built
// for the package (scripts/package); empty for any other build.
std::string packagedProgramPath();

// The kind of the program at `executablePath`: a Debian package when it is
// a build for the package running from where the package puts it
// (`packagedProgramPath`); installed by hand when it lies in <prefix>/bin
// with its resources in <prefix>/share/lanterra; otherwise a build folder.
// Looks at one folder, nothing else.
InstallationKind installationKindOf(const std::string& executablePath,
                                    const std::string& packagedProgramPath = desktop::packagedProgramPath());

}  // namespace lanterra::desktop
