#pragma once

#include "desktop/MessageBoxes.h"

class QMessageBox;
class QWidget;

namespace tarvo {

// Where a box appears: over its parent window, or in the middle of the screen.
enum class BoxPlacement { OverWindow, ScreenCentre };

// Message boxes as modal Qt message boxes over `parent`, or over the active
// window when there is none.
class QtMessageBoxes final : public MessageBoxes {
  public:
    explicit QtMessageBoxes(QWidget* parent = nullptr,
                            BoxPlacement placement = BoxPlacement::OverWindow)
        : parent_(parent), placement_(placement) {}

    void setParent(QWidget* parent) { parent_ = parent; }

    MessageAnswer show(const MessageBoxData& box) override;

  private:
    QWidget* parent_;
    BoxPlacement placement_;
};

// Fills a message box from the box data: caption, text, icon, buttons, the
// default button and what Escape answers. The box is not shown.
void SetUpMessageBox(QMessageBox& messageBox, const MessageBoxData& box);

// The answer for the button that closed a box of `buttons` (a
// QMessageBox::StandardButton, or anything else when it was closed otherwise).
MessageAnswer AnswerOf(int button, MessageButtons buttons);

} // namespace tarvo
