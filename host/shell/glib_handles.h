// Owning handles for the GLib objects the WebKitGTK backend keeps or passes on.
#pragma once

#include <glib-object.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace curiotheque {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};

using GCharPtr = std::unique_ptr<gchar, GFree>;

inline GBytes* toGBytes(const std::vector<std::uint8_t>& bytes) {
  return g_bytes_new(bytes.data(), bytes.size());
}

}  // namespace curiotheque
