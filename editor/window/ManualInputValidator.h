#pragma once

#include "editor/window/logic/ManualEntry.h"

#include <QValidator>

namespace tarvo::editor {

// Keeps the manual entry field to digits of the current base within its length
// limit, whether typed or pasted; hexadecimal letters show in upper case.
class ManualInputValidator final : public QValidator {
    Q_OBJECT

  public:
    explicit ManualInputValidator(QObject* parent = nullptr) : QValidator(parent) {}

    NumberBase Base() const { return base_; }
    void setBase(NumberBase base);

    State validate(QString& input, int& pos) const override;

  private:
    NumberBase base_ = NumberBase::Decimal;
};

} // namespace tarvo::editor
