/*
 * Builds the dialog for paper and insert size and keeps the two consistent. The constructor fills
 * the widgets from the given settings; from then on the widgets alone hold the choice, and
 * settings() reads it back from them. Each change of paper runs PaperChanged, which works out the
 * largest insert for the layout and makes it the spin box's maximum, so settings() needs no range
 * check of its own.
 */
#include "editor/window/LabelSettingsDialog.h"

#include "editor/labels/DecimalText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvo::editor {

namespace {

constexpr double kInsertStepMm = 0.5;
// One decimal is enough for the half-millimetre steps. The spin box and the range text share it,
// so both show sizes alike.
constexpr int kInsertDecimals = 1;

QString Millimetres(double value) {
    return QString::fromStdString(labels::DecimalText(value, kInsertDecimals)) +
           QStringLiteral(" mm");
}

} // namespace

LabelSettingsDialog::LabelSettingsDialog(const labels::LabelSettings& settings, int layout,
                                         const QString& fileName, QWidget* parent)
    : QDialog(parent), layout_(layout) {
    setObjectName(QStringLiteral("LabelSettingsDialog"));
    setWindowTitle(QStringLiteral("Print Labels"));

    auto* intro = new QLabel(
        QStringLiteral("The labels of this definition are written to \"%1\" in your keycap "
                       "folder and opened in your PDF viewer, from which you print them.")
            .arg(fileName),
        this);
    intro->setObjectName(QStringLiteral("lblLabelFile"));
    intro->setWordWrap(true);

    cbPaper = new QComboBox(this);
    cbPaper->setObjectName(QStringLiteral("cbPaper"));
    for (labels::Paper paper : {labels::Paper::A4, labels::Paper::Letter}) {
        // The item carries the paper's enum value as data, so the choice does not depend on the
        // order of the items.
        cbPaper->addItem(QString::fromUtf8(labels::PaperName(paper).data()),
                         QVariant::fromValue(static_cast<int>(paper)));
    }
    cbPaper->setCurrentIndex(cbPaper->findData(static_cast<int>(settings.paper)));

    spinInsert = new QDoubleSpinBox(this);
    spinInsert->setObjectName(QStringLiteral("spinInsert"));
    spinInsert->setDecimals(kInsertDecimals);
    spinInsert->setSingleStep(kInsertStepMm);
    spinInsert->setSuffix(QStringLiteral(" mm"));
    // Only the minimum is fixed; the maximum follows the paper, in PaperChanged.
    spinInsert->setMinimum(labels::kMinInsertMm);

    lblLargest = new QLabel(this);
    lblLargest->setObjectName(QStringLiteral("lblLargest"));

    auto* form = new QFormLayout;
    auto* paperLabel = new QLabel(QStringLiteral("&Paper:"), this);
    paperLabel->setObjectName(QStringLiteral("lblPaper"));
    paperLabel->setBuddy(cbPaper);
    auto* insertLabel = new QLabel(QStringLiteral("&Insert size:"), this);
    insertLabel->setObjectName(QStringLiteral("lblInsert"));
    insertLabel->setBuddy(spinInsert);
    form->addRow(paperLabel, cbPaper);
    form->addRow(insertLabel, spinInsert);
    form->addRow(QString(), lblLargest);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the text changes: the button keeps its accepting role, so it still fires accepted().
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Make Labels"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnMakeLabels"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(intro);
    layoutBox->addLayout(form);
    layoutBox->addWidget(buttons);

    // Connected only now, because adding the first item already changes the current index, and
    // PaperChanged needs spinInsert and lblLargest to exist.
    connect(cbPaper, &QComboBox::currentIndexChanged, this, &LabelSettingsDialog::PaperChanged);
    // Must come before setValue: the spin box clamps a value to the maximum it has at that moment,
    // so the paper's limit has to be in place first.
    PaperChanged();
    spinInsert->setValue(settings.insertMm);
    cbPaper->setFocus(Qt::OtherFocusReason);
}

labels::LabelSettings LabelSettingsDialog::settings() const {
    return {static_cast<labels::Paper>(cbPaper->currentData().toInt()), spinInsert->value()};
}

// Lowering the maximum also lowers a size above it: with 20.0 entered and a new limit of 18.5 the
// box goes to 18.5, and a return to the larger paper does not bring 20.0 back.
void LabelSettingsDialog::PaperChanged() {
    const double largest =
        std::min(labels::kMaxInsertMm, labels::LargestInsertMm(layout_, settings().paper));
    spinInsert->setMaximum(largest);
    lblLargest->setText(QStringLiteral("From %1 to %2 for this paper")
                            .arg(Millimetres(labels::kMinInsertMm), Millimetres(largest)));
}

} // namespace tarvo::editor
