// A definition built with the mouse and the keyboard and saved through the
// window's tool bar, on every system. With TARVO_JOURNEY_OUT naming a folder,
// the .ckd and .hex files the save wrote are copied there, so that the runs on
// two systems can be compared byte for byte.
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/editor/window/JourneyDefinition.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

using tarvo::test::EditorWindow;

namespace tarvo::editor {

namespace {

// Copies `from` to `folder`/`name`, replacing a file of that name.
void CopyOut(const std::string& from, const QString& folder, const QString& name) {
    const QString target = QDir(folder).filePath(name);
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(from), target))
        << "cannot copy " << from << " to " << target.toStdString();
}

TEST(TfrmMainSaveJourneyTest, BuildsAndSavesADefinition) {
    test::TempFolder files;
    EditorWindow w;
    ASSERT_NO_FATAL_FAILURE(test::BuildJourneyDefinition(w));
    const std::string definition = files.file("journey.ckd");
    ASSERT_NO_FATAL_FAILURE(test::SaveJourneyDefinition(w, definition));
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - journey.ckd"));

    const QString out = qEnvironmentVariable("TARVO_JOURNEY_OUT");
    if (out.isEmpty())
        return;
    ASSERT_TRUE(QDir().mkpath(out)) << "cannot create " << out.toStdString();
    ASSERT_NO_FATAL_FAILURE(CopyOut(definition, out, QStringLiteral("journey.ckd")));
    ASSERT_NO_FATAL_FAILURE(CopyOut(HexPathFor(definition), out, QStringLiteral("journey.hex")));
}

} // namespace

} // namespace tarvo::editor
