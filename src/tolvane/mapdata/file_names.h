// Small rules on DOS file names shared by the file routines and commands.
#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace tolvane {

inline std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

inline std::string withoutWhiteSpace(std::string_view text) {
    std::string result;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) result.push_back(c);
    return result;
}

// The name with `extension` (".PL") appended when it has no ".".
inline std::string withDefaultExtension(std::string_view name, std::string_view extension) {
    std::string result(name);
    if (result.find('.') == std::string::npos) result += extension;
    return result;
}

// The name cut at its first "." with `extension` appended: "TOWN.XYZ" -> "TOWN.ST".
inline std::string withExtensionReplaced(std::string_view name, std::string_view extension) {
    return std::string(name.substr(0, name.find('.'))) + std::string(extension);
}

// The name without its drive and directories: everything up to the last
// ":" and then up to the last "\" removed.
inline std::string withoutDirectory(std::string_view name) {
    const auto colon = name.rfind(':');
    if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
    const auto slash = name.rfind('\\');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return std::string(name);
}

inline bool sameFileName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace tolvane
