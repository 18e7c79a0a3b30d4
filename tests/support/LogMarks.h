#pragma once
// A marker counted in a program's log (a line each turn of its loop logs, say): tests that wait
// for another process to have come to a point of its road read its log until the marker stands
// there as often as they wait for.
//
// Header only: it stands on the C++ library alone.
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

namespace VarnekTest {

// The text of the file at path as it stands ("" when it cannot be read).
inline std::string LogText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// How often marker stands in text (not overlapping itself; an empty marker: never).
inline std::size_t MarksIn(const std::string& text, const std::string& marker) {
    if (marker.empty()) return 0;
    std::size_t count = 0;
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + marker.size()))
        ++count;
    return count;
}

// How often marker stands in the log at path as it stands.
inline std::size_t MarksInLog(const std::string& path, const std::string& marker) {
    return MarksIn(LogText(path), marker);
}

}  // namespace VarnekTest
