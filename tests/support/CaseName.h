#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tarvo::test {

// The name GoogleTest shows for a case described in words: letters and digits
// only, each word after the first starting with a capital ("Yes, Save dialog
// cancelled" -> "YesSaveDialogCancelled", "two rows" -> "twoRows").
inline std::string CaseName(std::string_view description) {
    std::string name;
    bool wordStart = false;
    for (const char c : description) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) {
            wordStart = true;
            continue;
        }
        name += wordStart && !name.empty() && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        wordStart = false;
    }
    return name;
}

// For INSTANTIATE_TEST_SUITE_P over cases that carry their description in `name`.
template <typename Case> std::string CaseNameOf(const ::testing::TestParamInfo<Case>& info) {
    const std::string name = CaseName(info.param.name);
    return name.empty() ? "case" + std::to_string(info.index) : name;
}

} // namespace tarvo::test
