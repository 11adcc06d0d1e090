// The editor's windows under the application's light palette and under a dark
// one: drawn on the palette's colours, and every text, mark and outline
// readable on what it is drawn on. The colours are read from the widgets'
// palettes, and the pictures from their pixels, never from rendered text.
#include "editor/window/Pictures.h"
#include "editor/window/TfrmAbout.h"
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/support/PaletteChecks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

const QColor kSkyBlue(166, 202, 240);
const QColor kLevelTwoGray(128, 128, 128);
const QColor kCharacterKeyGreen(120, 200, 120);
// The share of a picture's rim that has to stand out: the rest are corners
// where an outline and a fill share pixels.
constexpr double kRimShare = 0.7;

bool IsKeypadKey(const QWidget* widget) {
    return widget->objectName().startsWith(QStringLiteral("Key"));
}

// The palette is set before the window is made and put back after it is gone.
class EditorPaletteTest : public ::testing::TestWithParam<Theme> {
  protected:
    QColor base() const { return QApplication::palette().color(QPalette::Base); }

    ApplicationTheme theme{GetParam()};
    std::unique_ptr<EditorWindow> editor = std::make_unique<EditorWindow>();
    EditorWindow& w = *editor;
};

TEST_P(EditorPaletteTest, WindowIsDrawnOnThePalettesBaseColour) {
    QWidget* window = w.window.get();
    EXPECT_EQ(window->palette().color(QPalette::Window), base());
    EXPECT_EQ(w.find<QFrame>(QStringLiteral("panelMacroHeader"))->palette().color(QPalette::Window),
              base());
    // White where the palette is light, as the window always looked; never
    // white on a dark one.
    EXPECT_EQ(IsWhite(base()), GetParam() == Theme::Light);
    EXPECT_EQ(MostCommonColour(window->grab().toImage()), base().rgb());
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->autoFillBackground() && GetParam() == Theme::Dark) {
            EXPECT_FALSE(IsWhite(child->palette().color(child->backgroundRole())))
                << child->objectName().toStdString() << " is filled white";
        }
    }
}

TEST_P(EditorPaletteTest, EveryCaptionReadsOnWhatItIsDrawnOn) {
    for (QLabel* label : w.window->findChildren<QLabel*>()) {
        if (label->isEnabled())
            ExpectTextLegible(label);
    }
    for (QAbstractButton* button : w.window->findChildren<QAbstractButton*>()) {
        // A disabled control is meant to be dim.
        if (!button->isEnabled() || !button->isVisibleTo(w.window.get()))
            continue;
        if (qobject_cast<QCheckBox*>(button) != nullptr ||
            qobject_cast<QRadioButton*>(button) != nullptr) {
            ExpectTextLegible(button);
            continue;
        }
        // A button's caption on its face, and for a flat tool bar button on
        // what lies behind it too.
        const QPalette& palette = button->palette();
        ExpectLegible(palette.color(QPalette::ButtonText), palette.color(QPalette::Button),
                      button->objectName().toStdString());
        const auto* tool = qobject_cast<QToolButton*>(button);
        if (tool != nullptr && tool->autoRaise()) {
            ExpectLegible(palette.color(QPalette::ButtonText), BackgroundBehind(button),
                          button->objectName().toStdString() + " on the window");
        }
    }
    QTabBar* tabs = w.find<QTabBar>(QStringLiteral("TabControlLevel"));
    ExpectLegible(tabs->palette().color(QPalette::WindowText), BackgroundBehind(tabs), "tabs");
}

TEST_P(EditorPaletteTest, KeypadPictureKeepsItsLevelColoursWithLegibleMarks) {
    struct Case {
        int level;
        QColor background;
    } cases[] = {{1, kLevelTwoGray}, {0, kSkyBlue}};
    QFrame* panel = w.find<QFrame>(QStringLiteral("KeyPanel2"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        w.find<QTabBar>(QStringLiteral("TabControlLevel"))->setCurrentIndex(c.level);
        EXPECT_EQ(panel->palette().color(QPalette::Window), c.background);
        ExpectLegible(panel->palette().color(QPalette::WindowText), c.background, "keypad text");
        for (QAbstractButton* key : panel->findChildren<QAbstractButton*>()) {
            ASSERT_TRUE(IsKeypadKey(key));
            // The marks of what a key holds are drawn in its text colour.
            ExpectLegible(key->palette().color(QPalette::ButtonText),
                          key->palette().color(QPalette::Button), key->objectName().toStdString());
        }
    }
}

TEST_P(EditorPaletteTest, GreenKeysStayGreenWithLegibleCaptions) {
    int green = 0;
    for (QAbstractButton* key : w.window->findChildren<QAbstractButton*>()) {
        if (!key->objectName().startsWith(QStringLiteral("PcKey")) ||
            key->palette().color(QPalette::Button) != kCharacterKeyGreen)
            continue;
        ++green;
        ExpectLegible(key->palette().color(QPalette::ButtonText), kCharacterKeyGreen,
                      key->objectName().toStdString());
    }
    // The letter A's key among them.
    EXPECT_EQ(w.pcKey(30)->palette().color(QPalette::Button), kCharacterKeyGreen);
    EXPECT_GT(green, 0);
}

TEST_P(EditorPaletteTest, PortPanelTextReadsOnTheWindowInItsOwnHue) {
    struct Case {
        const char* name;
        std::string settings; // empty: no file
        bool set;
    } cases[] = {
        {"port set", "[Com Port Configuration]\r\nComPort=3\r\nComType=u\r\n", true},
        {"no port", "", false},
    };
    const std::string file = w.settingsFolder() + "/TarvoLoad.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        if (!c.settings.empty())
            w.writeSettings("TarvoLoad.ini", c.settings);
        w.window->UpdatePortPanel();
        QLabel* panel = w.window->PortPanel();
        const QColor text = panel->palette().color(QPalette::WindowText);
        ExpectLegible(text, BackgroundBehind(panel), "port panel");
        // Green for a port, red for none, whatever the shade.
        if (c.set) {
            EXPECT_GT(text.green(), text.red());
            EXPECT_EQ(text.red(), text.blue());
        } else {
            EXPECT_GT(text.red(), text.green());
            EXPECT_EQ(text.green(), text.blue());
        }
    }
}

TEST_P(EditorPaletteTest, PicturesOutlinesStandOutFromWhatTheyAreShownOn) {
    QToolBar* bar = w.find<QToolBar>(QStringLiteral("ToolBar1"));
    const QColor barFace = BackgroundBehind(bar);
    struct Case {
        const char* name;
        editor::ToolPicture picture;
    } cases[] = {
        {"New", editor::ToolPicture::New},
        {"Open", editor::ToolPicture::Open},
        {"Save", editor::ToolPicture::Save},
        {"SaveAs", editor::ToolPicture::SaveAs},
        {"Properties", editor::ToolPicture::Properties},
        {"SetPort", editor::ToolPicture::SetPort},
        {"Download", editor::ToolPicture::Download},
        {"Test", editor::ToolPicture::Test},
        {"Help", editor::ToolPicture::Help},
        {"KeyLabels", editor::ToolPicture::KeyLabels},
    };
    for (const Case& c : cases) {
        EXPECT_GE(LegibleRimShare(editor::ToolBarPicture(c.picture, barFace), 24, barFace),
                  kRimShare)
            << c.name;
    }
    // What the window's buttons show is drawn for what they are shown on.
    EXPECT_GE(LegibleRimShare(w.tool("ToolBtnSave")->icon(), 24, barFace), kRimShare);

    const QColor keyFace = w.keyButton(1)->palette().color(QPalette::Button);
    for (int level : {1, 2}) {
        EXPECT_GE(LegibleRimShare(editor::LevelPicture(level, keyFace), 20, keyFace), kRimShare)
            << "level key " << level;
    }
    QAbstractButton* delay = w.find<QAbstractButton>(QStringLiteral("btnDelay"));
    const QColor delayFace = delay->palette().color(QPalette::Button);
    EXPECT_GE(LegibleRimShare(delay->icon(), 16, delayFace), kRimShare);
}

TEST_P(EditorPaletteTest, AboutBoxIsDrawnOnThePalettesBaseColour) {
    editor::TfrmAbout about(w.window.get());
    EXPECT_EQ(about.palette().color(QPalette::Window), base());
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (label->pixmap().isNull())
            ExpectTextLegible(label);
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, EditorPaletteTest, ::testing::Values(Theme::Light, Theme::Dark),
                         ThemeName);

} // namespace
} // namespace tarvo::test
