#include "ExceptionBox.h"

#include <QMessageBox>
#include <QString>

namespace tarvo::loader {

void ShowExceptionBox(QWidget* parent, const std::exception& error) {
    QMessageBox::critical(parent, QStringLiteral("TarvoLoad"), QString::fromUtf8(error.what()));
}

} // namespace tarvo::loader
