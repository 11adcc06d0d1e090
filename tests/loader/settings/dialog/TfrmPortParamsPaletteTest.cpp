// The port settings dialog under the application's light palette and under a
// dark one: drawn on the palette's base colour, its dimmer device line and its
// captions readable on it, the search button's glass standing out from the
// button. Colours are read from the widgets' palettes, never from rendered
// text.
#include "loader/records/KeypadIdentification.h"
#include "loader/records/UserDataBuffer.h"
#include "loader/serial/KeypadProtocol.h"
#include "loader/serial/PortSettings.h"
#include "loader/serial/SerialPort.h"
#include "loader/serial/testing/SerialDeviceMemory.h"
#include "loader/settings/dialog/SearchGlyph.h"
#include "loader/settings/dialog/TfrmPortParams.h"
#include "tests/support/PaletteChecks.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempFolder.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using test::ExpectLegible;
using test::Theme;

// The palette is set before the dialog is made and put back after it is gone.
class PortParamsPaletteTest : public ::testing::TestWithParam<Theme> {
  protected:
    template <typename T> T* Find(const char* name) {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr)
            ADD_FAILURE() << "no " << name;
        return widget;
    }

    test::ApplicationTheme theme{GetParam()};
    test::TempFolder folder;
    VirtualClock clock;
    SerialDeviceMemory line{clock};
    PortSettings settings;
    KeypadIdentification identification;
    UserDataBuffer image;
    SerialPort port{settings, line.TracingClock(), line.Factory()};
    KeypadProtocol protocol{port, identification, image};
    test::ScriptedMessageBoxes prompter;
    TfrmPortParams dialog{settings, identification, folder.file("TarvoLoad.ini"),
                          port,     protocol,       prompter};
};

TEST_P(PortParamsPaletteTest, DialogIsDrawnOnThePalettesBaseColourWithLegibleText) {
    const QColor base = QApplication::palette().color(QPalette::Base);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), base);
    EXPECT_EQ(test::IsWhite(base), GetParam() == Theme::Light);

    // The device line is dimmer than the captions: its own grey on a light
    // palette, a lighter one on a dark palette.
    QLabel* device = Find<QLabel>("lblPortDevice");
    if (GetParam() == Theme::Light) {
        EXPECT_EQ(device->palette().color(QPalette::WindowText), QColor(96, 96, 96));
    }
    for (QLabel* label : dialog.findChildren<QLabel*>())
        test::ExpectTextLegible(label);
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
        test::ExpectTextLegible(group);
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        ExpectLegible(button->palette().color(QPalette::ButtonText),
                      button->palette().color(QPalette::Button),
                      button->objectName().toStdString());
    }
}

TEST_P(PortParamsPaletteTest, SearchGlassStandsOutFromTheButton) {
    QPushButton* search = Find<QPushButton>("btnSearch");
    const QColor face = search->palette().color(QPalette::Button);
    for (int size : {16, 32}) {
        EXPECT_GE(test::LegibleRimShare(search->icon(), size, face), 0.7) << size;
        EXPECT_GE(test::LegibleRimShare(SearchGlyph(face), size, face), 0.7) << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, PortParamsPaletteTest,
                         ::testing::Values(Theme::Light, Theme::Dark), test::ThemeName);

} // namespace
} // namespace tarvo
