#pragma once

#include <QTextDocument>

namespace tarvo {

// Gives a document read from Markdown the look of the printed help documents:
// body and code fonts, spacing around paragraphs and headings, shaded code blocks
// and ruled tables. Sizes are in the document's 96-dpi units.
void StyleHelpDocument(QTextDocument& document);

} // namespace tarvo
