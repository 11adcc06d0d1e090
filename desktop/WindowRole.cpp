#include "desktop/WindowRole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace tarvo {

namespace {

// Asked for each class of an object, its own first: answers only for a
// top-level widget of one of the programs' own classes derived from QWidget
// itself, whose role would be a client area. The toolkit's classes (dialogs,
// main windows, controls) and the programs' dialogs keep their interfaces.
QAccessibleInterface* WindowInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow())
        return nullptr;
    const QMetaObject* own = widget->metaObject();
    if (className != QLatin1String(own->className()) ||
        !className.startsWith(QLatin1String("tarvo::")) ||
        own->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void UseWindowRole() {
    // The toolkit keeps a factory once, however often it is installed.
    QAccessible::installFactory(WindowInterface);
}

} // namespace tarvo
