#pragma once

#include "platform/values/Url.h"

namespace lanterra::desktop {

// Opens files, folders and other URLs with the desktop's default application
// for them, in this process through GIO (no helper program in between, so a
// failure is known). The look-up of the file's type and of the application
// runs asynchronously, off the main thread for files, since the file may
// sit on a slow or stalled share. When nothing can open the item the user is
// told in a short notice that names it; nothing else reports the outcome.
class DefaultApplicationOpener {
public:
    // Starts opening `url` and returns at once.
    void open(const platform::Url& url);
};

}  // namespace lanterra::desktop
