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

// The kind of the program at `executablePath`: a Debian package when the
// package "lanterra" lists that path among its files (in
// `dpkgInfoDirectory`/lanterra.list); installed by hand when it lies in
// <prefix>/bin with its resources in <prefix>/share/lanterra; otherwise a
// build folder. Reads two small local files, nothing else.
InstallationKind installationKindOf(const std::string& executablePath,
                                    const std::string& dpkgInfoDirectory = "/var/lib/dpkg/info");

}  // namespace lanterra::desktop
