// The marks of the keypad picture: which buttons show that their key holds a
// macro, a name or a level key type, after every kind of change, and how the
// marks are drawn.
#include "editor/window/KeyButton.h"
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/QtPrinting.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using tarvo::test::EditorWindow;

namespace tarvo::editor {

namespace {
// Its own names: the window's test sources are compiled as one unit.
namespace key_marks {

class NoClipboard final : public TextClipboard {
  public:
    void SetText(const std::string&) override {}
};

// Key 1 holds "ab" on Level 1 and is named, key 3 is a Shift Level key, key 5
// (the first key of the second row in the 24-key layout) holds a code on
// Level 2.
const char kMarkedDefinition[] = "[GLOBAL_PARAMETERS]\r\n"
                                 "Number_Of_Keys=48\r\n"
                                 "[KEY0]\r\n"
                                 "KeyType=0\r\n"
                                 "Level_1_Codes=6162\r\n"
                                 "Level_1_Name=Hello\r\n"
                                 "[KEY2]\r\n"
                                 "KeyType=1\r\n"
                                 "[KEY4]\r\n"
                                 "KeyType=0\r\n"
                                 "Level_2_Codes=63\r\n";

// The visible key buttons that carry a mark, each as its name followed by its
// marks: 1 and 2 for a macro on that level, n for a name, L for a level key.
QStringList Marked(const EditorWindow& w) {
    QStringList marked;
    const int columns = w.window->GuiKeyLayout() == 48 ? 8 : 4;
    for (int number = 1; number <= 48; ++number) {
        if ((number - 1) % 8 >= columns)
            continue;
        const QToolButton* button = w.keyButton(number);
        QString marks;
        for (const auto& [property, mark] :
             {std::pair{"levelOneMacro", " 1"}, std::pair{"levelTwoMacro", " 2"},
              std::pair{"named", " n"}, std::pair{"levelKey", " L"}}) {
            if (button->property(property).toBool())
                marks += QLatin1String(mark);
        }
        if (!marks.isEmpty())
            marked << button->objectName() + marks;
    }
    return marked;
}

void Press(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

QAction* Action(const EditorWindow& w, const char* name) {
    return w.find<QAction>(QLatin1String(name));
}

void ChooseKeyType(const EditorWindow& w, const char* item) {
    emit w.find<QMenu>(QStringLiteral("popmenuKeyType"))->aboutToShow();
    Action(w, item)->trigger();
}

void ShowLevel(const EditorWindow& w, int level) {
    w.find<QTabBar>(QStringLiteral("TabControlLevel"))->setCurrentIndex(level - 1);
}

struct MarksCase {
    const char* name;
    bool startWithDefinition; // the window opens kMarkedDefinition at start
    std::function<void(EditorWindow&)> change;
    QStringList expected;
};

std::vector<MarksCase> MarksCases() {
    return {
        {"start without a definition", false, [](EditorWindow&) {}, {}},
        {"start with a definition",
         true,
         [](EditorWindow&) {},
         {"Key001 1 n", "Key003 L", "Key005 2"}},
        {"typing on Level 1",
         false,
         [](EditorWindow& w) {
             Press(w.keyButton(3));
             QTest::keyClicks(w.grid(), QStringLiteral("a"));
         },
         {"Key003 1"}},
        {"the delay button on Level 2",
         false,
         [](EditorWindow& w) {
             Press(w.keyButton(2));
             ShowLevel(w, 2);
             Press(w.find<QToolButton>(QStringLiteral("btnDelay")));
         },
         {"Key002 2"}},
        {"naming a key",
         false,
         [](EditorWindow& w) {
             Press(w.keyButton(4));
             QTest::keyClicks(w.find<QLineEdit>(QStringLiteral("EditName")), QStringLiteral("Hi"));
         },
         {"Key004 n"}},
        {"clearing the name",
         true,
         [](EditorWindow& w) {
             auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
             name->selectAll();
             QTest::keyClick(name, Qt::Key_Delete);
         },
         {"Key001 1", "Key003 L", "Key005 2"}},
        {"a Toggle Level key",
         false,
         [](EditorWindow& w) {
             Press(w.keyButton(10));
             ChooseKeyType(w, "ToggleKeyMenuItem");
         },
         {"Key010 L"}},
        {"a level key made normal again",
         true,
         [](EditorWindow& w) {
             Press(w.keyButton(3));
             ChooseKeyType(w, "ShiftKeyMenuItem");
         },
         {"Key001 1 n", "Key005 2"}},
        {"deleting the last code",
         false,
         [](EditorWindow& w) {
             QTest::keyClicks(w.grid(), QStringLiteral("a"));
             QTest::keyClick(w.grid(), Qt::Key_Backspace);
         },
         {}},
        {"erasing all codes",
         true,
         [](EditorWindow& w) { Action(w, "menuitemEraseMacro")->trigger(); },
         {"Key001 n", "Key003 L", "Key005 2"}},
        {"undo",
         false,
         [](EditorWindow& w) {
             QTest::keyClicks(w.grid(), QStringLiteral("a"));
             w.window->UndoClick();
         },
         {}},
        {"undo and redo",
         false,
         [](EditorWindow& w) {
             Press(w.keyButton(2));
             QTest::keyClicks(w.grid(), QStringLiteral("a"));
             w.window->UndoClick();
             w.window->RedoClick();
         },
         {"Key002 1"}},
        // A definition without its memory image beside it starts changed.
        {"New, discarding the changes",
         true,
         [](EditorWindow& w) {
             w.prompter->answers.push_back(MessageAnswer::No);
             w.window->ToolBtnNewClick();
         },
         {}},
        {"Open",
         false,
         [](EditorWindow& w) {
             w.chooser->answers = {w.home.write("marked.ckd", kMarkedDefinition)};
             w.window->ToolBtnOpenClick();
         },
         {"Key001 1 n", "Key003 L", "Key005 2"}},
        // Key 5 is the first button of the second row in the 24-key layout;
        // key 3 keeps its place.
        {"the 24-key layout",
         true,
         [](EditorWindow& w) { w.window->ChangeGuiLayout(24); },
         {"Key001 1 n", "Key003 L", "Key009 2"}},
        {"back to the 48-key layout",
         true,
         [](EditorWindow& w) {
             w.window->ChangeGuiLayout(24);
             w.window->ChangeGuiLayout(48);
         },
         {"Key001 1 n", "Key003 L", "Key005 2"}},
        {"paste",
         true,
         [](EditorWindow& w) {
             Press(w.keyButton(1));
             w.window->CopyKeyClick();
             Press(w.keyButton(2));
             w.window->PasteKeyClick();
         },
         {"Key001 1 n", "Key002 1 n", "Key003 L", "Key005 2"}},
        {"swap",
         true,
         [](EditorWindow& w) {
             Press(w.keyButton(3));
             w.window->SwapKeyClick();
             Press(w.keyButton(8));
         },
         {"Key001 1 n", "Key005 2", "Key008 L"}},
    };
}

void PrintTo(const MarksCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyMarksTest : public ::testing::TestWithParam<MarksCase> {};

TEST_P(KeyMarksTest, MarksFollowTheChange) {
    const MarksCase& c = GetParam();
    test::TempFolder folder;
    const std::string path =
        c.startWithDefinition ? folder.write("start.ckd", kMarkedDefinition) : std::string();
    EditorWindow w(path);
    w.window->setClipboard(std::make_unique<NoClipboard>());
    c.change(w);
    EXPECT_EQ(Marked(w), c.expected);
    EXPECT_TRUE(w.errors().isEmpty()) << w.errors().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(TfrmMainKeyMarks, KeyMarksTest, ::testing::ValuesIn(MarksCases()),
                         test::CaseNameOf<MarksCase>);

// The colour of `button`'s pixel `point` (in its own coordinates) as drawn.
QColor PixelOf(QWidget* button, QPoint point) {
    const QImage image = button->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(QPointF(point.x() * ratio, point.y() * ratio).toPoint());
}

TEST(TfrmMainKeyMarksDrawing, EachMarkIsDrawnInItsPlaceInPaletteColours) {
    test::TempFolder folder;
    EditorWindow w(folder.write("start.ckd", kMarkedDefinition));
    // Key 2 holds nothing; key 8 everything.
    w.keypad().setKey(7);
    w.keypad().setLevel(0);
    w.append(1, 0x61);
    w.keypad().setLevel(1);
    w.append(1, 0x62);
    w.keypad().SetMacroName("All");
    w.keypad().setKeytype(ktToggle);
    w.window->RefreshKeyPictures();
    QToolButton* empty = w.keyButton(2);
    QToolButton* full = w.keyButton(8);

    using Mark = KeyButton::Mark;
    const QColor ink = full->palette().color(QPalette::ButtonText);
    const QColor notch = full->palette().color(QPalette::Highlight);
    const struct {
        const char* what;
        Mark mark;
        QColor colour;
    } marks[] = {
        {"Level 1 macro", Mark::LevelOneMacro, ink},
        {"Level 2 macro", Mark::LevelTwoMacro, ink},
        {"name", Mark::Name, ink},
        {"level key", Mark::LevelKey, notch},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(m.what);
        const QPoint pixel = KeyButton::MarkPixel(m.mark);
        EXPECT_EQ(PixelOf(full, pixel), m.colour);
        EXPECT_NE(PixelOf(empty, pixel), m.colour);
    }
    // The marks keep clear of one another.
    for (const auto& a : marks) {
        for (const auto& b : marks) {
            if (a.mark != b.mark) {
                EXPECT_NE(KeyButton::MarkPixel(a.mark), KeyButton::MarkPixel(b.mark));
            }
        }
    }

    // Only the key that holds a Level 1 macro gets that dot: key 1 (a named
    // macro) has it, key 3 (a bare Shift Level key) has only the notch.
    EXPECT_EQ(PixelOf(w.keyButton(1), KeyButton::MarkPixel(Mark::LevelOneMacro)), ink);
    EXPECT_NE(PixelOf(w.keyButton(3), KeyButton::MarkPixel(Mark::LevelOneMacro)), ink);
    EXPECT_EQ(PixelOf(w.keyButton(3), KeyButton::MarkPixel(Mark::LevelKey)), notch);
}

} // namespace key_marks
} // namespace

} // namespace tarvo::editor
