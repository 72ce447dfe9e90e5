#pragma once

// Owning pointers for what GLib and GIO hand over: objects whose reference
// the caller holds, errors, and strings it must free.

#include <glib-object.h>

#include <memory>

namespace lanterra::desktop {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using OwnedGError = std::unique_ptr<GError, GErrorFree>;

struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};
using OwnedGChars = std::unique_ptr<char, GFree>;

}  // namespace lanterra::desktop
