// The text ids the UI program names (core/TextIds.h) against the strings files, and the
// sources against the header: every id exists in each language, and no source names an id
// with a literal of its own.
#include "TextIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Ascii(const wchar_t* pText) {
    std::string text;
    for (; *pText != L'\0'; ++pText) text += static_cast<char>(*pText);
    return text;
}

std::set<std::string> IdsOf(const fs::path& stringsFile) {
    std::set<std::string> ids;
    std::ifstream in(stringsFile);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (!line.empty() && line[0] != '#' && equals != std::string::npos) ids.insert(line.substr(0, equals));
    }
    return ids;
}

TEST(TextIdsTest, EveryIdTheProgramNamesIsInEachStringsFile) {
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VARNEK_SOURCE_DIR) / "res" / "strings")) {
        if (entry.path().extension() != ".ini") continue;
        ++files;
        const std::set<std::string> ids = IdsOf(entry.path());
        for (const wchar_t* pId : TextId::kAll)
            EXPECT_EQ(1u, ids.count(Ascii(pId))) << Ascii(pId) << " is missing from " << entry.path().filename();
    }
    EXPECT_GE(files, 2) << "the English and Korean strings files";
    EXPECT_EQ(std::wstring(L"IDS_QELMAC_BUTTON_OK"), std::wstring(TextId::IDS_QELMAC_BUTTON_OK));
}

// An id written as a literal elsewhere would escape the check above; a prefix that is no id
// (the legal-text viewer's "IDS_QELMAC" test) is not one.
TEST(TextIdsTest, NoSourceOfTheProgramNamesATextIdWithItsOwnLiteral) {
    const std::set<std::string> known = IdsOf(fs::path(VARNEK_SOURCE_DIR) / "res" / "strings" / "eng-GB.ini");
    const std::regex literal(R"re(L"(IDS_[A-Z0-9_]+)")re");
    for (const char* folder : {"app", "ui", "core", "server", "service"}) {
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(fs::path(VARNEK_SOURCE_DIR) / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            if (path.filename() == "TextIds.h") continue;
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
                EXPECT_EQ(0u, known.count((*it)[1].str())) << path << " names " << (*it)[1].str() << " itself";
        }
    }
}

}  // namespace
