#pragma once

#include "MessagePrompter.h"

class QMessageBox;

namespace tarvo {

// Real message boxes, owned by the active window.
class QtMessagePrompter final : public MessagePrompter {
  public:
    MessageAnswer showBox(const MessageBoxData& box) override;
};

// Fills a message box from the box data; the box is not shown.
void SetUpMessageBox(QMessageBox& messageBox, const MessageBoxData& box);

} // namespace tarvo
