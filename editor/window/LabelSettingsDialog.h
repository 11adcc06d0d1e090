#pragma once

#include "editor/labels/LabelSheet.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;

namespace tarvo::editor {

// Asks for the settings of a label sheet before it is made: the paper and the
// side of the square inserts. The size is kept within the allowed range and
// within what fits the chosen paper in the keypad's layout.
class LabelSettingsDialog : public QDialog {
    Q_OBJECT

  public:
    // `layout` is the key layout the sheet is for; `fileName` the file the
    // sheet goes to, named in the dialog.
    LabelSettingsDialog(const labels::LabelSettings& settings, int layout, const QString& fileName,
                        QWidget* parent = nullptr);

    // The settings as they stand in the dialog.
    labels::LabelSettings settings() const;

  private:
    // The largest size for the chosen paper, as the spin box's maximum.
    void PaperChanged();

    int layout_;
    QComboBox* cbPaper = nullptr;
    QDoubleSpinBox* spinInsert = nullptr;
    QLabel* lblLargest = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

} // namespace tarvo::editor
