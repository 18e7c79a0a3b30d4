#pragma once
// The text of a string id as the package's resource files give it (res/strings/<language>.ini:
// "ID=text", "\n" a line break), for comparing what a program shows or posts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace VarnekTest {

inline std::string ResourceText(const std::string& id, const std::string& language = "eng-GB") {
    std::ifstream in(VARNEK_SOURCE_DIR "/res/strings/" + language + ".ini", std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, id.size() + 1, id + "=") != 0) continue;
        const std::string text = line.substr(id.size() + 1);
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) {
                out += text[i + 1] == 'n' ? '\n' : text[i + 1];
                ++i;
            } else {
                out += text[i];
            }
        }
        return out;
    }
    ADD_FAILURE() << "no text " << id << " in " << language;
    return std::string();
}

}  // namespace VarnekTest
