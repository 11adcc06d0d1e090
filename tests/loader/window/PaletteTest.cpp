// The loader's window under the application's light palette and under a dark
// one: drawn on the palette's colours, the grey of its tool bar and read-only
// fields kept where their text reads on it, and every text and outline
// readable on what it is drawn on. The colours are read from the widgets'
// palettes, and the pictures from their pixels, never from rendered text.
#include "loader/window/MenuButtonImages.h"
#include "tests/loader/window/LoaderWindowFixture.h"
#include "tests/support/PaletteChecks.h"

#include <QAbstractButton>

namespace tarvo::test {
namespace {

const QColor kFaceGrey(240, 240, 240);
// The share of a picture's rim that has to stand out: the rest are corners
// where an outline and a fill share pixels.
constexpr double kRimShare = 0.7;

// Holds the palette from before the window is made until after it is gone.
class ThemeHolder {
  protected:
    explicit ThemeHolder(Theme theme) : theme_(theme) {}
    ApplicationTheme theme_;
};

class LoaderPaletteTest : private ThemeHolder,
                          public WindowTest,
                          public ::testing::WithParamInterface<Theme> {
  protected:
    LoaderPaletteTest() : ThemeHolder(GetParam()) {}
    QColor applicationColour(QPalette::ColorRole role) const {
        return QApplication::palette().color(role);
    }
    bool dark() const { return GetParam() == Theme::Dark; }
};

TEST_P(LoaderPaletteTest, WindowIsDrawnOnThePalettesBaseColour) {
    const QColor base = applicationColour(QPalette::Base);
    EXPECT_EQ(window().palette().color(QPalette::Window), base);
    EXPECT_EQ(IsWhite(base), !dark());
    EXPECT_EQ(MostCommonColour(window().grab().toImage()), base.rgb());
    for (QWidget* child : window().findChildren<QWidget*>()) {
        if (child->autoFillBackground() && dark()) {
            EXPECT_FALSE(IsWhite(child->palette().color(child->backgroundRole())))
                << child->objectName().toStdString() << " is filled white";
        }
    }
}

TEST_P(LoaderPaletteTest, ReadOnlyFieldsAreGreyWhereTheirTextReads) {
    std::vector<QWidget*> fields;
    for (const char* name : {"edFileType", "edComPort", "edComPort2", "edVersion1", "edFirmware",
                             "edVersion2", "edBootloader", "edNV"})
        fields.push_back(find<QLineEdit>(name));
    fields.push_back(find<QPlainTextEdit>("memoFileName"));
    for (QWidget* field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        const QPalette& palette = field->palette();
        // The light grey on a light palette; the palette's own button face on
        // a dark one, where light text would not read on that grey.
        EXPECT_EQ(palette.color(QPalette::Base),
                  dark() ? applicationColour(QPalette::Button) : kFaceGrey);
        ExpectLegible(palette.color(QPalette::Text), palette.color(QPalette::Base), "field text");
    }
    QPlainTextEdit* log = find<QPlainTextEdit>("memoProgress");
    ExpectLegible(log->palette().color(QPalette::Text), log->palette().color(QPalette::Base),
                  "progress log");
}

TEST_P(LoaderPaletteTest, CaptionsAndTitlesReadOnWhatTheyAreDrawnOn) {
    for (QLabel* label : window().findChildren<QLabel*>()) {
        if (label->isEnabled())
            ExpectTextLegible(label);
    }
    for (QGroupBox* group : window().findChildren<QGroupBox*>())
        ExpectTextLegible(group);
}

TEST_P(LoaderPaletteTest, ToolBarKeepsItsGreyWithLegibleButtonsAndPictures) {
    QToolBar* bar = find<QToolBar>("ToolBar1");
    const QColor face = bar->palette().color(QPalette::Window);
    EXPECT_EQ(face, dark() ? applicationColour(QPalette::Button) : kFaceGrey);
    for (QToolButton* tool : bar->findChildren<QToolButton*>()) {
        if (!tool->isVisibleTo(bar))
            continue;
        SCOPED_TRACE(tool->objectName().toStdString());
        // The flat buttons show their captions on the bar itself.
        ExpectLegible(tool->palette().color(QPalette::ButtonText), face, "caption");
        EXPECT_GE(LegibleRimShare(tool->icon(), 32, face), kRimShare);
    }
    struct Case {
        const char* name;
        loader::MenuButtonImage image;
    } cases[] = {
        {"Open", loader::MenuButtonImage::Open},
        {"Download", loader::MenuButtonImage::Download},
        {"PortSetup", loader::MenuButtonImage::PortSetup},
        {"Reboot", loader::MenuButtonImage::Reboot},
        {"Erase", loader::MenuButtonImage::Erase},
        {"Exit", loader::MenuButtonImage::Exit},
    };
    // Measured on the pictures for dense screens, where an outline covers
    // whole pixels; the 16-pixel ones are drawn alike and soften the outlines
    // that fall between two pixels.
    for (const Case& c : cases) {
        EXPECT_GE(LegibleRimShare(loader::MenuButtonIcon(c.image, face), 32, face), kRimShare)
            << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, LoaderPaletteTest, ::testing::Values(Theme::Light, Theme::Dark),
                         ThemeName);

} // namespace
} // namespace tarvo::test
