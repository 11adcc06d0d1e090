#pragma once

#include <QTextBlock>
#include <QTextFormat>

namespace tarvo {

// Whether a block read from Markdown is a line of a code block, indented or fenced
// (the reader marks both with a code language, empty for indented ones).
inline bool IsCodeBlock(const QTextBlockFormat& format) {
    return format.hasProperty(QTextFormat::BlockCodeLanguage) ||
           format.hasProperty(QTextFormat::BlockCodeFence);
}

inline bool IsCodeBlock(const QTextBlock& block) {
    return block.isValid() && IsCodeBlock(block.blockFormat());
}

} // namespace tarvo
