#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tarvo::editor {

// The "About" box: the maker's logo, the program's title, what it is for and
// its version. Created when asked for, shown modally, destroyed after.
class TfrmAbout : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    // Places the box so that its centre lies on the centre of `owner`.
    void CentreOn(const QWidget& owner);

    void btnOKClick();

  private:
    QLabel* HalvernLogoImage = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* btnOK = nullptr;
};

} // namespace tarvo::editor
