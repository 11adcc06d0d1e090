// The Key Labels button's menu: what it offers, and reaching it from the
// keyboard and through a screen reader.
#include "tests/editor/window/EditorWindowFixture.h"

#include "editor/window/LabelSettingsDialog.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using tarvo::test::EditorWindow;

namespace tarvo::editor {

namespace {
// Its own names: the window's test sources are compiled as one unit.
namespace keylabels {

const QString kPrintLabels = QStringLiteral("Print Labels for This Definition\u2026");
const QString kOpenDocuments = QStringLiteral("Open Keycap Documents\u2026");

// Runs `act` on the menu the next key or click pops up, then closes whatever
// popup is left, so a failing check cannot leave the test waiting.
void WhenPopup(const std::function<void(QWidget*)>& act) {
    QTimer::singleShot(0, [act] {
        QWidget* popup = QApplication::activePopupWidget();
        act(popup);
        if (QWidget* left = QApplication::activePopupWidget())
            left->close();
    });
}

TEST(TfrmMainKeyLabels, ButtonDropsDownBothCommands) {
    EditorWindow w;
    QToolButton* button = w.tool("ToolButtonKeyLabels");
    EXPECT_EQ(button->text(), QStringLiteral("Key Labels"));
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    ASSERT_NE(button->menu(), nullptr);

    QStringList texts;
    QStringList spoken;
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(button->menu());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : button->menu()->actions())
        texts << action->text().remove(QLatin1Char('&'));
    for (int i = 0; i < menu->childCount(); ++i)
        spoken << menu->child(i)->text(QAccessible::Name).remove(QLatin1Char('&'));
    EXPECT_EQ(texts, (QStringList{kPrintLabels, kOpenDocuments}));
    EXPECT_EQ(spoken, texts);
    EXPECT_EQ(menu->text(QAccessible::Name), QStringLiteral("Key Labels"));
    QAccessibleInterface* spokenButton = QAccessible::queryAccessibleInterface(button);
    EXPECT_EQ(spokenButton->text(QAccessible::Name), QStringLiteral("Key Labels"));
    EXPECT_FALSE(spokenButton->text(QAccessible::Description).isEmpty());

    // A click only drops the menu down: no dialog, no document.
    QWidget* shown = nullptr;
    WhenPopup([&shown](QWidget* popup) { shown = popup; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown, button->menu());
    EXPECT_TRUE(w.chooser->shown.empty());
    EXPECT_TRUE(w.opener->documents.empty());
}

// Tab reaches the button; Space drops the menu down and a letter or the
// arrows with Enter choose an item.
TEST(TfrmMainKeyLabels, MenuFromTheKeyboard) {
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        bool keycapDialog;
    };
    const Case cases[] = {
        {"O for Open Keycap Documents", {Qt::Key_O}, true},
        {"Down to the second item and Enter", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, true},
        {"Escape chooses nothing", {Qt::Key_Escape}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow w;
        QToolButton* button = w.tool("ToolButtonKeyLabels");
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
        button->setFocus(Qt::TabFocusReason);
        QWidget* shown = nullptr;
        WhenPopup([&shown, &c](QWidget* popup) {
            shown = popup;
            if (popup == nullptr)
                return;
            for (Qt::Key key : c.keys)
                QTest::keyClick(popup, key);
        });
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(shown, button->menu());
        EXPECT_EQ(w.chooser->shown.size(), c.keycapDialog ? 1U : 0U);
    }
}

// Start-up puts the templates found beside the program into the keycap
// folder; one that cannot be copied is reported and the window starts.
TEST(TfrmMainKeyLabels, TemplatesCopiedAtStart) {
    struct Case {
        const char* name;
        bool unreadable;
        QStringList errors;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"copied", false, {}, {"Keycap Labels 24 keys.pdf", "Keycap Labels 24 keys.svg"}},
        {"a template that cannot be read",
         true,
         {QStringLiteral("The keycap templates were not copied into your keycap folder. "
                         "Unable to read the keycap template %1: ")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shipped;
        EditorWindow w({}, [&c, &shipped](EditorWindow& window) {
            shipped = window.programFolder() + "/Keycap_Labels";
            std::filesystem::create_directories(shipped);
            test::writeBytes(shipped + "/Keycap Labels 24 keys.pdf", "%PDF-1.4\n");
            if (c.unreadable)
                std::filesystem::create_directories(shipped + "/Keycap Labels 24 keys.svg");
            else
                test::writeBytes(shipped + "/Keycap Labels 24 keys.svg", "<svg/>");
        });
        const std::string keycaps = w.settingsFolder() + "/Keycap_Labels";
        EXPECT_EQ(test::namesIn(keycaps).size(), c.names.size());
        for (const std::string& name : c.names)
            EXPECT_EQ(test::readBytes(keycaps + "/" + name), test::readBytes(shipped + "/" + name));
        const QStringList errors = w.errors();
        ASSERT_EQ(errors.size(), c.errors.size());
        if (!c.errors.isEmpty()) {
            EXPECT_TRUE(errors.front().startsWith(c.errors.front().arg(
                QString::fromStdString(shipped + "/Keycap Labels 24 keys.svg"))))
                << errors.front().toStdString();
        }
        // The window is up and usable.
        EXPECT_TRUE(w.window->isVisible());
    }
}

// ---------------------------------------------------------------------------
// Print Labels for This Definition

// What Poppler's tools read from a PDF: "<width> x <height> pts" and the text.
// Empty where the tools are not installed.
struct PdfReading {
    QString pageSize;
    QString text;
};

PdfReading ReadPdf(const std::string& path) {
    PdfReading reading;
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        return reading;
    QProcess info;
    info.start(pdfinfo, {QString::fromStdString(path)});
    info.waitForFinished(-1);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QStringLiteral("Page size:")))
            reading.pageSize = line.mid(10).trimmed();
    }
    QProcess text;
    text.start(pdftotext, {QString::fromStdString(path), QStringLiteral("-")});
    text.waitForFinished(-1);
    reading.text = QString::fromUtf8(text.readAllStandardOutput());
    return reading;
}

// The label settings dialog as the user leaves it: paper and size set
// through the keyboard (nothing when empty), then Enter or Escape.
struct DialogAnswer {
    QString paper; // the paper's name, typed into the list; empty: left
    QString size;  // typed into the size field; empty: left
    bool accept = true;
};

// What the dialog showed when it came up.
struct DialogSeen {
    bool shown = false;
    QString paper;
    double size = 0;
    QString fileText;
    bool buddies = false; // the labels lead to their fields
};

void AnswerLabelDialog(const DialogAnswer& answer, DialogSeen& seen) {
    QTimer::singleShot(0, [answer, &seen] {
        auto* dialog = qobject_cast<LabelSettingsDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        seen.shown = true;
        auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("cbPaper"));
        auto* size = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("spinInsert"));
        seen.paper = paper->currentText();
        seen.size = size->value();
        seen.fileText = dialog->findChild<QLabel*>(QStringLiteral("lblLabelFile"))->text();
        // Each field is reached through its label's key, typed into, and the
        // dialog ends with Enter or Escape from where the focus is.
        const auto fieldOf = [dialog](const char* label) {
            QWidget* field = dialog->findChild<QLabel*>(QLatin1String(label))->buddy();
            field->setFocus(Qt::ShortcutFocusReason);
            return field;
        };
        seen.buddies = fieldOf("lblPaper") == paper && fieldOf("lblInsert") == size;
        if (!answer.paper.isEmpty())
            QTest::keyClicks(fieldOf("lblPaper"), answer.paper);
        if (!answer.size.isEmpty()) {
            QWidget* field = fieldOf("lblInsert");
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, answer.size);
        }
        QTest::keyClick(dialog->focusWidget(), answer.accept ? Qt::Key_Return : Qt::Key_Escape);
        if (dialog->isVisible())
            dialog->reject();
    });
}

void PrintLabels(const EditorWindow& w, const DialogAnswer& answer, DialogSeen& seen) {
    AnswerLabelDialog(answer, seen);
    w.find<QAction>(QStringLiteral("mnuPrintLabels"))->trigger();
}

const char kTwoKeys[] = "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n"
                        "[KEY0]\r\nLevel_1_Name=Copy\r\nLevel_2_Name=Paste\r\n"
                        "[KEY47]\r\nLevel_1_Name=Save\r\n";

TEST(TfrmMainKeyLabels, PrintLabelsWritesAndOpensTheSheet) {
    struct Case {
        const char* name;
        bool saved;                 // the definition "my pad.ckd" of two keys, else untitled
        const char* settingsBefore; // KeywrightTarvo.ini's label lines, or nullptr
        DialogAnswer answer;
        // Seen in the dialog.
        const char* paperShown;
        double sizeShown;
        // The outcome.
        const char* file; // the sheet in the keycap folder; nullptr: none
        const char* pageSize;
        std::vector<const char*> texts;
        const char* remembered; // the settings file's label lines afterwards
    };
    const Case cases[] = {
        {"untitled at the defaults",
         false,
         nullptr,
         {},
         "A4",
         labels::kDefaultInsertMm,
         "untitled labels.pdf",
         "595 x 842 pts (A4)",
         {"untitled.ckd, 24-key keypad"},
         "[KEY_LABELS]\r\nPaper=A4\r\nInsert_mm=14\r\n"},
        {"a saved definition on Letter",
         true,
         nullptr,
         {QStringLiteral("Letter"), QStringLiteral("16.5"), true},
         "A4",
         labels::kDefaultInsertMm,
         "my pad labels.pdf",
         "612 x 792 pts (letter)",
         {"my pad.ckd, 48-key keypad", "Copy", "Paste", "Save"},
         "[KEY_LABELS]\r\nPaper=Letter\r\nInsert_mm=16.5\r\n"},
        {"the settings last used come up",
         false,
         "[KEY_LABELS]\r\nPaper=Letter\r\nInsert_mm=12.5\r\n",
         {},
         "Letter",
         12.5,
         "untitled labels.pdf",
         "612 x 792 pts (letter)",
         {},
         "[KEY_LABELS]\r\nPaper=Letter\r\nInsert_mm=12.5\r\n"},
        {"cancelled",
         true,
         nullptr,
         {QStringLiteral("Letter"), QStringLiteral("20"), false},
         "A4",
         labels::kDefaultInsertMm,
         nullptr,
         "",
         {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder files;
        const std::string definition = files.write("my pad.ckd", kTwoKeys);
        EditorWindow w(c.saved ? definition : std::string(), [&c](EditorWindow& window) {
            if (c.settingsBefore != nullptr)
                window.writeSettings("KeywrightTarvo.ini", c.settingsBefore);
        });
        const std::string keycaps = w.settingsFolder() + "/Keycap_Labels";
        const std::string settingsFile = w.settingsFolder() + "/KeywrightTarvo.ini";
        DialogSeen seen;
        PrintLabels(w, c.answer, seen);

        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.buddies);
        EXPECT_EQ(seen.paper, QLatin1String(c.paperShown));
        EXPECT_DOUBLE_EQ(seen.size, c.sizeShown);
        EXPECT_TRUE(w.errors().isEmpty()) << w.errors().join('\n').toStdString();
        if (c.file == nullptr) {
            EXPECT_TRUE(test::namesIn(keycaps).empty());
            EXPECT_TRUE(w.opener->documents.isEmpty());
            EXPECT_FALSE(std::filesystem::exists(settingsFile));
            continue;
        }
        const std::string sheet = keycaps + "/" + c.file;
        EXPECT_TRUE(seen.fileText.contains(QString::fromUtf8(c.file)))
            << seen.fileText.toStdString();
        EXPECT_EQ(test::namesIn(keycaps), std::vector<std::string>{c.file});
        EXPECT_EQ(test::readBytes(sheet).substr(0, 5), "%PDF-");
        EXPECT_EQ(w.opener->documents, QStringList{QString::fromStdString(sheet)});
        EXPECT_NE(test::readBytes(settingsFile).find(c.remembered), std::string::npos)
            << test::readBytes(settingsFile);
        const PdfReading pdf = ReadPdf(sheet);
        if (pdf.pageSize.isEmpty())
            continue; // no Poppler here
        EXPECT_EQ(pdf.pageSize.toStdString(), c.pageSize);
        for (const char* text : c.texts)
            EXPECT_TRUE(pdf.text.contains(QString::fromUtf8(text))) << text;
    }
}

// A sheet that cannot be written is reported with its reason; nothing is
// opened and the settings are not remembered. A sheet the desktop cannot open
// is reported too.
TEST(TfrmMainKeyLabels, PrintLabelsFailures) {
    {
        EditorWindow w;
        const std::string keycaps = w.settingsFolder() + "/Keycap_Labels";
        // A folder where the sheet would go.
        std::filesystem::create_directories(keycaps + "/untitled labels.pdf");
        DialogSeen seen;
        PrintLabels(w, {}, seen);
        ASSERT_EQ(w.errors().size(), 1);
        EXPECT_TRUE(
            w.errors().front().contains(QString::fromStdString(keycaps + "/untitled labels.pdf")))
            << w.errors().front().toStdString();
        EXPECT_TRUE(std::filesystem::is_directory(keycaps + "/untitled labels.pdf"));
        EXPECT_EQ(test::namesIn(keycaps), std::vector<std::string>{"untitled labels.pdf"});
        EXPECT_TRUE(w.opener->documents.isEmpty());
        EXPECT_FALSE(std::filesystem::exists(w.settingsFolder() + "/KeywrightTarvo.ini"));
    }
    {
        EditorWindow w;
        w.opener->openSucceeds = false;
        DialogSeen seen;
        PrintLabels(w, {}, seen);
        const std::string sheet = w.settingsFolder() + "/Keycap_Labels/untitled labels.pdf";
        EXPECT_TRUE(std::filesystem::is_regular_file(sheet));
        EXPECT_EQ(w.errors(), QStringList{QStringLiteral("Could not open \"%1\": there is no "
                                                         "program to open PDF files.")
                                              .arg(QString::fromStdString(sheet))});
    }
}

// The size field keeps to what fits: the paper's largest size for the layout
// at most, the smallest size at least.
TEST(TfrmMainKeyLabels, SizeKeptWithinWhatFits) {
    for (int layout : {24, 48}) {
        SCOPED_TRACE(layout);
        LabelSettingsDialog dialog({labels::Paper::A4, labels::kMaxInsertMm}, layout,
                                   QStringLiteral("x labels.pdf"));
        auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("cbPaper"));
        auto* size = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("spinInsert"));
        for (labels::Paper choice : {labels::Paper::A4, labels::Paper::Letter}) {
            paper->setCurrentIndex(
                paper->findText(QString::fromUtf8(labels::PaperName(choice).data())));
            const double largest =
                std::min(labels::kMaxInsertMm, labels::LargestInsertMm(layout, choice));
            EXPECT_DOUBLE_EQ(size->maximum(), largest);
            EXPECT_DOUBLE_EQ(size->minimum(), labels::kMinInsertMm);
            size->setValue(100);
            EXPECT_EQ(dialog.settings(), (labels::LabelSettings{choice, largest}));
            EXPECT_TRUE(labels::LabelSheetProblem(layout, dialog.settings()).empty());
        }
    }
}

} // namespace keylabels
} // namespace
} // namespace tarvo::editor
