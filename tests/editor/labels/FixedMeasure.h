#pragma once

#include "editor/labels/LabelSheet.h"

#include <string_view>

namespace tarvo::labels::test {

// A font in which every character is 0.1 mm wide per point of size: at 12
// points ten characters fill 12 mm, at 5 points twenty-four do.
class FixedMeasure final : public TextMeasure {
  public:
    double WidthMm(std::string_view utf8, double sizePt) const override {
        return Characters(utf8) * sizePt * 0.1;
    }

    static int Characters(std::string_view utf8) {
        int count = 0;
        for (const char byte : utf8)
            count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        return count;
    }
};

} // namespace tarvo::labels::test
