/*
 * Returns the bundle's README.md resource; without one, a README.md URL under the bundle, built
 * unchecked.
 */
#include "app/LanterraIntroUrl.h"

#include "platform/runtime/Platform.h"

namespace lanterra {

platform::Url lanterraIntroURL() {
    auto& bundle = platform::current().mainBundle();
    if (auto readme = bundle.urlForResource("README", "md")) return *readme;
    return platform::Url::fileUrlInDirectory(bundle.bundleUrl(), "README.md");
}

}  // namespace lanterra
