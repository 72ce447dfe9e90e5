#pragma once

#include <QString>

typedef struct _GError GError;

namespace lanterra::desktop {

// Why GIO could not mount a share of `server` and what the user can do about
// it, in the desktop's own translated words, for the notice that tells the
// failure. Told by GIO's error code alone: the back-end's own message is
// left to the notice's detail and the log.
QString mountFailureSentence(const GError& error, const QString& server);

}  // namespace lanterra::desktop
