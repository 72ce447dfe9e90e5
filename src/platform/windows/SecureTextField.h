#pragma once

#include "platform/windows/TextField.h"

namespace lanterra::platform {

// An editable field whose text is never shown: each typed character shows
// as a dot. What is typed is still the stringValue, for the program only.
class SecureTextField final : public TextField {
public:
    using TextField::TextField;

    bool isSecure() const override { return true; }
};

}  // namespace lanterra::platform
