#pragma once
// cairo, loaded when the first screen picture is painted instead of when a program starts:
// cairo and what it stands on (pixman, fontconfig, the X11 and xcb libraries) are a third of
// the shared libraries of a UI program, and only the screen renderer uses them.
//
// The entries are cairo's own functions, found by name in libcairo.so.2; the types come
// from cairo's headers, so a call reads like a direct one: CairoLibrary::Get()->rectangle(...).
#include <cairo-ft.h>
#include <cairo.h>

namespace Sim {

class CairoLibrary {
public:
    // The loaded library, or null when it cannot be loaded or lacks a function (then no
    // picture can be painted). Loaded once per process, on the first call; thread-safe.
    static const CairoLibrary* Get();

    decltype(&cairo_image_surface_create) image_surface_create = nullptr;
    decltype(&cairo_image_surface_create_from_png) image_surface_create_from_png = nullptr;
    decltype(&cairo_image_surface_get_width) image_surface_get_width = nullptr;
    decltype(&cairo_image_surface_get_height) image_surface_get_height = nullptr;
    decltype(&cairo_surface_status) surface_status = nullptr;
    decltype(&cairo_surface_flush) surface_flush = nullptr;
    decltype(&cairo_surface_destroy) surface_destroy = nullptr;
    decltype(&cairo_surface_write_to_png_stream) surface_write_to_png_stream = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    decltype(&cairo_save) save = nullptr;
    decltype(&cairo_restore) restore = nullptr;
    decltype(&cairo_set_source_rgba) set_source_rgba = nullptr;
    decltype(&cairo_set_source_surface) set_source_surface = nullptr;
    decltype(&cairo_set_line_width) set_line_width = nullptr;
    decltype(&cairo_rectangle) rectangle = nullptr;
    decltype(&cairo_fill) fill = nullptr;
    decltype(&cairo_stroke) stroke = nullptr;
    decltype(&cairo_clip) clip = nullptr;
    decltype(&cairo_paint) paint = nullptr;
    decltype(&cairo_translate) translate = nullptr;
    decltype(&cairo_scale) scale = nullptr;
    decltype(&cairo_move_to) move_to = nullptr;
    decltype(&cairo_line_to) line_to = nullptr;
    decltype(&cairo_set_font_face) set_font_face = nullptr;
    decltype(&cairo_set_font_size) set_font_size = nullptr;
    decltype(&cairo_show_text) show_text = nullptr;
    decltype(&cairo_ft_font_face_create_for_ft_face) ft_font_face_create_for_ft_face = nullptr;

private:
    CairoLibrary() = default;
    // Finds every entry in the library handle; false when one is missing.
    bool Bind(void* pHandle);
};

}  // namespace Sim
