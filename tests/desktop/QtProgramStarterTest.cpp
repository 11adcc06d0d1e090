// The production program starter against real processes: argument lists
// reach the program untouched, a missing program is reported, and a program
// waited for runs in a process group of its own.
#include "desktop/QtProgramStarter.h"

#include "tests/support/TempFolder.h"

#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvo {

namespace {

// Guards against a program that never ends; not a timing requirement.
constexpr int kGiveUpMs = 20000;

// Waits until the file has the text a detached program writes and returns it.
std::string WaitForText(const std::string& path) {
    for (int waited = 0; waited < kGiveUpMs; waited += 20) {
        const std::string text = test::readBytes(path);
        if (text.ends_with('\n'))
            return text;
        QTest::qWait(20);
    }
    return {};
}

TEST(QtProgramStarterTest, ArgumentsArriveAsTheyAre) {
    test::TempFolder folder;
    const std::string out = folder.file("out.txt");
    QtProgramStarter starter;
    // Blanks, quotes and shell characters in the one argument stay as they are.
    const QString argument = QStringLiteral("/tmp/my \"pad\" $HOME;*.hex");
    ASSERT_TRUE(starter.startDetached(QStringLiteral("/bin/sh"),
                                      {QStringLiteral("-c"),
                                       QStringLiteral("printf '%s|%s\\n' \"$#\" \"$1\" > \"$0\""),
                                       QString::fromStdString(out), argument}));
    ASSERT_EQ(WaitForText(out), "1|" + argument.toStdString() + "\n");
}

TEST(QtProgramStarterTest, AMissingProgramIsReported) {
    test::TempFolder folder;
    const QString missing = QString::fromStdString(folder.file("NoSuchProgram"));
    QtProgramStarter starter;
    ASSERT_FALSE(starter.startDetached(missing, {QStringLiteral("x")}));
    ASSERT_TRUE(starter.start(missing) == nullptr);
}

TEST(QtProgramStarterTest, AProgramWaitedForRunsInItsOwnProcessGroup) {
    test::TempFolder folder;
    const std::string out = folder.write("group.txt", "");
    const std::string script =
        folder.write("group.sh", "#!/bin/sh\ncut -d' ' -f1,5 /proc/$$/stat > '" + out + "'\n");
    QFile::setPermissions(QString::fromStdString(script),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QtProgramStarter starter;
    std::unique_ptr<RunningProgram> running = starter.start(QString::fromStdString(script));
    ASSERT_TRUE(running != nullptr);
    int polls = 0;
    while (!running->waitForFinished(500) && polls < kGiveUpMs / 500)
        ++polls;
    ASSERT_TRUE(running->waitForFinished(0));
    // Its process id and its process group are the same number.
    const QStringList fields = QString::fromStdString(test::readBytes(out)).trimmed().split(' ');
    ASSERT_EQ(fields.size(), 2);
    ASSERT_EQ(fields[0], fields[1]);
}

} // namespace

} // namespace tarvo
