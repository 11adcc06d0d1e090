// The main window and the properties dialog drawn whole at the screen scale
// the environment gives (QT_SCALE_FACTOR): the test program runs once for
// every scale the build registers.
#include "editor/properties/TfrmParameters.h"
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/support/QtPrinting.h"

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using tarvo::test::EditorWindow;

namespace tarvo::editor {

namespace {

// The visible children of `top` (at any depth) that stick out of its client
// area, by object name (or class) and rectangle in `top`'s coordinates.
QStringList ChildrenOutside(const QWidget* top) {
    QStringList outside;
    const QRect client = top->rect();
    for (const QWidget* child : top->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(top) || child->isWindow())
            continue;
        // A child clipped by its parent on purpose (the hidden columns of the
        // 24-key layout) is drawn as far as its parent is.
        const QWidget* parent = child->parentWidget();
        QRect shown(child->mapTo(top, QPoint(0, 0)), child->size());
        if (parent != top)
            shown &= QRect(parent->mapTo(top, QPoint(0, 0)), parent->size());
        if (shown.isEmpty() || client.contains(shown))
            continue;
        const QString name = child->objectName().isEmpty()
                                 ? QString::fromLatin1(child->metaObject()->className())
                                 : child->objectName();
        outside << QStringLiteral("%1 at %2,%3 %4x%5")
                       .arg(name)
                       .arg(shown.x())
                       .arg(shown.y())
                       .arg(shown.width())
                       .arg(shown.height());
    }
    return outside;
}

// The rows of `top`'s grab, along `widget`'s right edge (its last pixel
// column, a little away from its corners), where none of the device pixels
// under that column differs from `top`'s background: where the edge cannot be
// seen.
int RowsWithoutRightEdge(QWidget* top, const QWidget* widget) {
    const QImage grab = top->grab().toImage();
    const qreal ratio = grab.devicePixelRatio();
    const QRgb background = top->palette().color(QPalette::Window).rgb();
    const QRect edge(widget->mapTo(top, QPoint(widget->width() - 1, 3)),
                     QSize(1, widget->height() - 6));
    // At a fractional scale a logical pixel covers parts of two device pixels.
    const int left = static_cast<int>(edge.left() * ratio);
    const int right = static_cast<int>(std::ceil((edge.right() + 1) * ratio)) - 1;
    int missing = 0;
    for (int y = static_cast<int>(std::ceil(edge.top() * ratio));
         y < static_cast<int>((edge.bottom() + 1) * ratio); ++y) {
        bool seen = false;
        for (int x = left; x <= right; ++x)
            seen = seen || (grab.valid(x, y) && grab.pixel(x, y) != background);
        if (!seen)
            ++missing;
    }
    return missing;
}

TEST(TfrmMainScaleTest, TheWindowHoldsEveryControl) {
    for (int layout : {48, 24}) {
        SCOPED_TRACE(layout);
        EditorWindow w;
        w.window->ChangeGuiLayout(layout);
        EXPECT_EQ(w.window->size(), QSize(755, 503));
        EXPECT_EQ(ChildrenOutside(w.window.get()), QStringList());
    }
}

TEST(TfrmMainScaleTest, ThePortPanelIsDrawnToItsRightBorder) {
    EditorWindow w;
    QLabel* panel = w.window->PortPanel();
    ASSERT_FALSE(panel->text().isEmpty());
    const QRect inWindow(panel->mapTo(w.window.get(), QPoint(0, 0)), panel->size());
    EXPECT_TRUE(w.window->rect().contains(inWindow)) << inWindow.x() << "+" << inWindow.width();
    EXPECT_EQ(RowsWithoutRightEdge(w.window.get(), panel), 0);
}

TEST(TfrmMainScaleTest, TheDelayValueOverlapsNothing) {
    EditorWindow w;
    auto* value = w.find<QLabel>(QStringLiteral("lblDelayValue"));
    ASSERT_TRUE(value->isVisible());
    for (const QObject* object : value->parentWidget()->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        if (sibling == nullptr || sibling == value || !sibling->isVisible())
            continue;
        EXPECT_FALSE(sibling->geometry().intersects(value->geometry()))
            << qPrintable(sibling->objectName()) << " "
            << qPrintable(sibling->metaObject()->className());
    }
}

TEST(TfrmMainScaleTest, ThePropertiesDialogHoldsEveryControl) {
    EditorWindow w;
    TfrmParameters* dialog = w.window->Parameters();
    dialog->show();
    EXPECT_EQ(ChildrenOutside(dialog), QStringList());
    dialog->hide();
}

} // namespace

} // namespace tarvo::editor
