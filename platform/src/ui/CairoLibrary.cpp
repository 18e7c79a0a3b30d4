/*
 * Looks up cairo's functions by name in libcairo.so.2 at run time and stores them in the pointer
 * fields of one CairoLibrary. Get does the loading once, in a lambda that initializes a
 * function-local static, and keeps that result for the life of the process. Bind fills the fields
 * in order and stops at the first name it cannot find.
 */
#include "CairoLibrary.h"

#include <Tizen/Base/Log.h>

#include <dlfcn.h>

namespace Sim {

namespace {

// Casts the dlsym result to the exact type of the field, so the caller needs no cast. A symbol
// that is missing returns false.
template <typename F>
bool Find(void* pHandle, const char* name, F& entry) {
    entry = reinterpret_cast<F>(::dlsym(pHandle, name));
    return entry != nullptr;
}

}  // namespace

// Because && short-circuits, every field after the first missing name stays null. Get then throws
// the object away, so a half-bound library is never returned.
bool CairoLibrary::Bind(void* pHandle) {
    return Find(pHandle, "cairo_image_surface_create", image_surface_create) &&
           Find(pHandle, "cairo_image_surface_create_from_png", image_surface_create_from_png) &&
           Find(pHandle, "cairo_image_surface_get_width", image_surface_get_width) &&
           Find(pHandle, "cairo_image_surface_get_height", image_surface_get_height) &&
           Find(pHandle, "cairo_surface_status", surface_status) &&
           Find(pHandle, "cairo_surface_flush", surface_flush) &&
           Find(pHandle, "cairo_surface_destroy", surface_destroy) &&
           Find(pHandle, "cairo_surface_write_to_png_stream", surface_write_to_png_stream) &&
           Find(pHandle, "cairo_create", create) && Find(pHandle, "cairo_destroy", destroy) &&
           Find(pHandle, "cairo_save", save) && Find(pHandle, "cairo_restore", restore) &&
           Find(pHandle, "cairo_set_source_rgba", set_source_rgba) &&
           Find(pHandle, "cairo_set_source_surface", set_source_surface) &&
           Find(pHandle, "cairo_set_line_width", set_line_width) && Find(pHandle, "cairo_rectangle", rectangle) &&
           Find(pHandle, "cairo_fill", fill) && Find(pHandle, "cairo_stroke", stroke) &&
           Find(pHandle, "cairo_clip", clip) && Find(pHandle, "cairo_paint", paint) &&
           Find(pHandle, "cairo_translate", translate) && Find(pHandle, "cairo_scale", scale) &&
           Find(pHandle, "cairo_move_to", move_to) && Find(pHandle, "cairo_line_to", line_to) &&
           Find(pHandle, "cairo_set_font_face", set_font_face) && Find(pHandle, "cairo_set_font_size", set_font_size) &&
           Find(pHandle, "cairo_show_text", show_text) &&
           Find(pHandle, "cairo_ft_font_face_create_for_ft_face", ft_font_face_create_for_ft_face);
}

// Initializing a function-local static is thread-safe, so concurrent first calls load the library
// only once. A failed load is cached as null, and later calls return null without trying again.
const CairoLibrary* CairoLibrary::Get() {
    // Loaded once and never unloaded: font faces made by it live as long as the process.
    static const CairoLibrary* pLibrary = [] {
        // RTLD_NOW resolves every cairo symbol at load time, so an unresolvable dependency fails
        // here rather than on a later call. RTLD_LOCAL keeps cairo's symbols out of the global
        // lookup.
        void* pHandle = ::dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
        if (pHandle == nullptr) {
            AppLogException("screen renderer: cannot load cairo: %s", ::dlerror());
            return static_cast<const CairoLibrary*>(nullptr);
        }
        auto* pLoaded = new CairoLibrary();
        // On failure, both the object and the handle are released before null is returned.
        if (!pLoaded->Bind(pHandle)) {
            AppLogException("screen renderer: cairo lacks a function it needs");
            delete pLoaded;
            ::dlclose(pHandle);
            return static_cast<const CairoLibrary*>(nullptr);
        }
        return static_cast<const CairoLibrary*>(pLoaded);
    }();
    return pLibrary;
}

}  // namespace Sim
