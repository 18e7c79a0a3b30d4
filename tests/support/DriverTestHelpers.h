#pragma once
// Helpers of the UI driver tests: finding controls in a screen dump and checking
// that a PNG file holds a picture.
#include <nlohmann/json.hpp>
#include <png.h>

#include <set>
#include <string>
#include <vector>

namespace UiDriverTest {

// The first node named name in a dump (form, then popups), or null.
inline const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name) {
    if (node.is_object()) {
        if (node.value("name", std::string()) == name) return &node;
        for (const char* key : {"form", "children", "popups"}) {
            auto it = node.find(key);
            if (it != node.end())
                if (const nlohmann::json* found = FindNode(*it, name)) return found;
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& child : node)
            if (const nlohmann::json* found = FindNode(child, name)) return found;
    }
    return nullptr;
}

// A field of the named node ("" / null when there is no such node).
inline nlohmann::json Field(const nlohmann::json& screen, const std::string& name, const std::string& key) {
    const nlohmann::json* node = FindNode(screen, name);
    return node != nullptr && node->contains(key) ? (*node)[key] : nlohmann::json();
}

struct PngInfo {
    bool decoded = false;
    int width = 0;
    int height = 0;
    std::size_t colours = 0;          // distinct RGBA values
    std::vector<unsigned char> rgba;  // the pixels, row by row, four bytes each
};

inline PngInfo ReadPng(const std::string& path) {
    PngInfo info;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return info;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return info;
    info.decoded = true;
    info.width = static_cast<int>(image.width);
    info.height = static_cast<int>(image.height);
    std::set<unsigned int> seen;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        seen.insert(pixels[i] << 24 | pixels[i + 1] << 16 | pixels[i + 2] << 8 | pixels[i + 3]);
    info.colours = seen.size();
    info.rgba.assign(pixels.begin(), pixels.end());
    return info;
}

}  // namespace UiDriverTest
