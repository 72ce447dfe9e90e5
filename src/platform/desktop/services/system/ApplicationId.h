#pragma once

namespace lanterra::desktop {

// The name the desktop knows the utility by: its menu entry is
// <applicationId>.desktop, its AppStream metadata <applicationId>.metainfo.xml,
// its Wayland app id and its autostart entry the same. Reverse-DNS under
// ".invalid", the top-level domain reserved never to resolve, because the
// project owns no domain to name it under; cmake/Install.cmake reads the
// value from here to name the installed files.
inline constexpr const char* applicationId = "invalid.lanterra.lanterra";

}  // namespace lanterra::desktop
