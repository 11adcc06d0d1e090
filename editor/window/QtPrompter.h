#pragma once

#include "Prompter.h"

class QWidget;

namespace tarvo {

// Message boxes as modal Qt dialogs over `parent`.
class QtPrompter final : public Prompter {
  public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }

    void Error(const QString& text) override;
    void Warning(const QString& text) override;
    Answer Confirm(const QString& text) override;

  private:
    QWidget* parent_;
};

} // namespace tarvo
