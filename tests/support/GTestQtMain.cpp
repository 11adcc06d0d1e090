// main() for test programs that drive Qt widgets: one QApplication for the
// whole run, on the offscreen platform unless the environment names another.
#include "desktop/WidgetStyle.h"

#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
#ifdef TARVO_TEST_FONT_DIR
    // The Windows build's offscreen platform reads fonts from a folder only.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", QByteArray(TARVO_TEST_FONT_DIR));
#endif
    QApplication app(argc, argv);
    tarvo::UseWidgetStyle();
    return RUN_ALL_TESTS();
}
