#pragma once

#include "platform/values/Url.h"

namespace lanterra {

// The product introduction page the About panel's logo opens: the README
// shipped with the program's resources, read as a local page. Where the
// resources have none, the README beside the program.
platform::Url lanterraIntroURL();

}  // namespace lanterra
