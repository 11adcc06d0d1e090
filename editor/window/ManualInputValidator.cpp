/*
 * Turns the verdict of CheckManualText into a validator state, and emits changed() when a new base
 * may alter that verdict.
 */
#include "editor/window/ManualInputValidator.h"

namespace tarvo::editor {

void ManualInputValidator::setBase(NumberBase base) {
    if (base_ == base)
        return;
    base_ = base;
    emit changed();
}

QValidator::State ManualInputValidator::validate(QString& input, int& /*pos*/) const {
    std::string text = input.toStdString();
    switch (CheckManualText(base_, text)) {
    case ManualTextState::Empty:
        // An empty field is unfinished, not wrong; Invalid would keep the user from clearing it.
        return Intermediate;
    case ManualTextState::Valid:
        input = QString::fromStdString(text);
        return Acceptable;
    case ManualTextState::Invalid:
        break;
    }
    return Invalid;
}

} // namespace tarvo::editor
