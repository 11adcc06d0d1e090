#pragma once

#include "common/RegularFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

namespace tarvo::test {

struct RegularFileCase {
    const char* name;
    // Makes the thing to read in the folder and returns its path.
    std::function<std::string(const TempFolder&)> make;
    RegularFileStatus status;
    const char* problem; // when refused
    int error;           // when refused
};

// Opens and reads what the case makes with a bound of 10 bytes.
inline void CheckRegularFileCase(const RegularFileCase& c) {
    TempFolder folder;
    const std::string path = c.make(folder);

    const bool ok = c.status == RegularFileStatus::Ok;
    const RegularFile file = RegularFile::open(path, 10);
    EXPECT_EQ(file.isOpen(), ok);
    EXPECT_EQ(file.status(), c.status);
    EXPECT_EQ(file.problem(), c.problem);
    EXPECT_EQ(file.error(), c.error);
    EXPECT_EQ(file.missing(), c.error == ENOENT);

    const RegularFileBytes read = readRegularFile(path, 10);
    EXPECT_EQ(read.ok(), ok);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.error, c.error);
    if (ok) {
        EXPECT_EQ(read.bytes, readBytes(path));
    } else {
        EXPECT_EQ(read.bytes, "");
    }
}

} // namespace tarvo::test
