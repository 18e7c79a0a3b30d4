#pragma once
// Whether what a screen dump shows fits the screen, as a reader sees it: every visible control
// lies across the screen's width and inside its parent's width, the text of every label is
// drawn whole (wrapped at the label's width in the label's font as the screen draws it, every
// line as wide as the label at most and all lines within its height), so is a button's (wrapped
// inside its text margins, in its plain font; a button shows one line at least), and a text
// painted on a control's canvas is not cut short with "…" and lies within the screen.
//
// OffScreenControls holds a dump only to the screen's edges: every visible control's screen
// bounds inside the screen, the frame's bounds (in a scrolling control, inside its width).
//
// Widths come from Sim::TextMetrics, the measure the screen draws text with (Hangul in the
// Hangul font, as drawn).
#include <Sim/TextMetrics.h>
#include <Sim/Utf8.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace VarnekTest {


// The visible width of a line (its trailing blanks aside).
inline int LineWidth(std::wstring line, bool bold, int size) {
    while (!line.empty() && line.back() == L' ') line.pop_back();
    return Sim::TextMetrics::TextWidth(bold, size, line.c_str(), static_cast<int>(line.size()));
}

namespace ScreenFitDetail {

inline std::vector<int> Rect(const nlohmann::json& node) {
    auto it = node.find("screenBounds");
    if (it == node.end() || !it->is_array() || it->size() != 4) return {};
    return it->get<std::vector<int>>();
}

inline std::string Describe(const nlohmann::json& node) {
    const std::vector<int> r = Rect(node);
    std::string where = r.size() == 4 ? " at [" + std::to_string(r[0]) + ", " + std::to_string(r[1]) + ", " +
                                            std::to_string(r[2]) + ", " + std::to_string(r[3]) + "]"
                                      : std::string();
    return node.value("type", std::string("?")) + " '" + node.value("name", std::string()) + "'" + where;
}

// The faults of a text drawn in a box w x h (wrapped at words in the given font): a line wider
// than the box, more lines than the box holds (at least minLines show).
inline void CheckText(const nlohmann::json& node, const std::string& text, bool bold, int size, int w, int h,
                      int minLines, std::vector<std::string>& cuts) {
    const std::wstring wide = Sim::Utf8ToWideLenient(text.data(), text.size());
    const std::vector<std::wstring> lines = Sim::TextMetrics::WrapWords(wide, bold, size, w);
    const int lineHeight = Sim::TextMetrics::Line(bold, size).lineHeight;
    for (const std::wstring& line : lines) {
        const int width = LineWidth(line, bold, size);
        if (width > w)
            cuts.push_back(Describe(node) + ": \"" + Sim::WideToUtf8(line) + "\" is " + std::to_string(width) +
                           " px wide, cut at " + std::to_string(w));
    }
    const int count = static_cast<int>(lines.size());
    const int needed = lineHeight * count;
    if (needed > h && count > minLines)
        cuts.push_back(Describe(node) + ": \"" + text + "\" needs " + std::to_string(count) + " line(s), " +
                       std::to_string(needed) + " px high, cut at " + std::to_string(h));
}

inline void Walk(const nlohmann::json& node, const std::vector<int>& parent, int screenWidth,
                 std::vector<std::string>& faults, std::vector<std::string>& cuts) {
    if (!node.is_object() || !node.value("visible", true)) return;
    const std::vector<int> r = Rect(node);
    if (r.size() == 4 && r[2] > 0 && r[3] > 0) {
        if (r[0] < 0 || r[0] + r[2] > screenWidth)
            faults.push_back(Describe(node) + " runs off the screen (" + std::to_string(screenWidth) + " wide)");
        else if (parent.size() == 4 && (r[0] < parent[0] || r[0] + r[2] > parent[0] + parent[2]))
            faults.push_back(Describe(node) + " runs out of its parent [" + std::to_string(parent[0]) + ", " +
                             std::to_string(parent[2]) + " wide]");
    }
    const std::string type = node.value("type", std::string());
    const std::string text = node.value("text", std::string());
    if (type == "Label" && !text.empty() && r.size() == 4)
        CheckText(node, text, node.value("textStyle", 0) != 0, node.value("textSize", 32), r[2], r[3], 0, cuts);
    if (type == "Button" && !text.empty() && r.size() == 4) {
        const int margin = node.value("textMargin", 0);
        CheckText(node, text, false, node.value("textSize", 32), r[2] - 2 * margin, r[3], 1, cuts);
    }
    for (const nlohmann::json& op : node.value("canvas", nlohmann::json::array())) {
        if (op.value("op", std::string()) != "text") continue;
        const std::string painted = op.value("text", std::string());
        if (painted.find("\xE2\x80\xA6") != std::string::npos)
            cuts.push_back(Describe(node) + ": painted \"" + painted + "\" is cut short");
        for (const nlohmann::json& run : op.value("runs", nlohmann::json::array())) {
            if (!run.contains("rect") || r.size() != 4) continue;
            const int x = r[0] + run["rect"][0].get<int>(), w = run["rect"][2].get<int>();
            if (x < 0 || x + w > screenWidth)
                faults.push_back(Describe(node) + ": painted \"" + run.value("text", std::string()) +
                                 "\" runs off the screen (x " + std::to_string(x) + " to " + std::to_string(x + w) +
                                 ")");
        }
    }
    for (const char* key : {"children", "items"}) {
        auto kids = node.find(key);
        if (kids == node.end() || !kids->is_array()) continue;
        for (const nlohmann::json& child : *kids) Walk(child, r, screenWidth, faults, cuts);
    }
}

// Visible controls whose screen bounds leave the screen [0, width) x [0, height). What lies in
// a scrolling control (a scroll panel, a list) is only held to the width: its content runs on
// below the bottom for the user to scroll to.
inline void WalkOffScreen(const nlohmann::json& node, int width, int height, bool scrolled,
                          std::vector<std::string>& faults) {
    if (!node.is_object() || !node.value("visible", true)) return;
    const std::vector<int> r = Rect(node);
    if (r.size() == 4 && r[2] > 0 && r[3] > 0 &&
        (r[0] < 0 || r[0] + r[2] > width || (!scrolled && (r[1] < 0 || r[1] + r[3] > height))))
        faults.push_back(Describe(node) + " leaves the screen (" + std::to_string(width) + " x " +
                         std::to_string(height) + ")");
    const std::string type = node.value("type", std::string());
    const bool scrolls = scrolled || type == "ScrollPanel" || type == "ListView" || type == "GroupedListView" ||
                         type == "TableView" || type == "GroupedTableView" || type == "SectionTableView" ||
                         type == "ExpandableListView" || type == "ScrollForm";
    for (const char* key : {"children", "items"}) {
        auto kids = node.find(key);
        if (kids == node.end() || !kids->is_array()) continue;
        for (const nlohmann::json& child : *kids) WalkOffScreen(child, width, height, scrolls, faults);
    }
}

inline void WalkScreen(const nlohmann::json& screen, std::vector<std::string>& faults, std::vector<std::string>& cuts) {
    const nlohmann::json& form = screen["form"];
    const std::vector<int> frame = Rect(form);
    if (frame.size() != 4) {
        faults.push_back("the dump has no form");
        return;
    }
    const int screenWidth = frame[0] + frame[2];
    Walk(form, {}, screenWidth, faults, cuts);
    for (const nlohmann::json& popup : screen.value("popups", nlohmann::json::array()))
        Walk(popup, {}, screenWidth, faults, cuts);
}

}  // namespace ScreenFitDetail

// The visible controls of a dump (its form and popups) that leave the screen, each described
// with its screen bounds; empty when all lie inside it.
inline std::vector<std::string> OffScreenControls(const nlohmann::json& screen) {
    if (ScreenFitDetail::Rect(screen["form"]).size() != 4) return {"the dump has no form"};
    // The screen is what the frame covers; a form larger than it runs off the screen.
    const bool hasFrame = screen.contains("frame") && screen["frame"].is_object();
    const std::vector<int> frame = ScreenFitDetail::Rect(hasFrame ? screen["frame"] : screen["form"]);
    if (frame.size() != 4) return {"the dump's frame has no bounds"};
    std::vector<std::string> faults;
    ScreenFitDetail::WalkOffScreen(screen["form"], frame[0] + frame[2], frame[1] + frame[3], false, faults);
    for (const nlohmann::json& popup : screen.value("popups", nlohmann::json::array()))
        ScreenFitDetail::WalkOffScreen(popup, frame[0] + frame[2], frame[1] + frame[3], false, faults);
    return faults;
}

// What does not fit on the screen of a dump (empty when everything does): its form with every
// control in it, and its popups.
inline std::vector<std::string> LayoutFaults(const nlohmann::json& screen) {
    std::vector<std::string> faults, cuts;
    ScreenFitDetail::WalkScreen(screen, faults, cuts);
    faults.insert(faults.end(), cuts.begin(), cuts.end());
    return faults;
}

// Only the texts a dump shows cut (a label's, a button's, a painted one), wherever the
// controls lie.
inline std::vector<std::string> CutTexts(const nlohmann::json& screen) {
    std::vector<std::string> faults, cuts;
    ScreenFitDetail::WalkScreen(screen, faults, cuts);
    if (!faults.empty() && faults[0] == "the dump has no form") return faults;
    return cuts;
}

}  // namespace VarnekTest
