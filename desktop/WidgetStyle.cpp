/*
 * Selects one style by name for the whole application.
 */
#include "desktop/WidgetStyle.h"

#include <QApplication>
#include <QString>

namespace tarvo {

void UseWidgetStyle() {
    QApplication::setStyle(QStringLiteral("Fusion"));
}

} // namespace tarvo
