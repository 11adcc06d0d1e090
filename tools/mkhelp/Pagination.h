#pragma once

#include <QTextDocument>

namespace tarvo {

// Moves blocks that belong together onto one page: a heading stays with the text
// after it, the lines of a code block or a table stay together, and so does the
// line that introduces a code block or a table. A group that would be split by the page end starts
// the next page instead (a group longer than a page is split after all). The
// document's page size must already be set.
void KeepGroupsTogether(QTextDocument& document);

} // namespace tarvo
