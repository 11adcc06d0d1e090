/*
 * Checks the names that follow from the path of a definitions file: the definition's name, the
 * file name and the name of the label sheet. Each case puts one path through all three functions,
 * so they have to agree, also where the path holds no file name and "untitled" takes its place.
 */
#include "editor/window/logic/LabelSheetName.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(LabelSheetName, FromTheDefinitionsFileName) {
    struct Case {
        const char* savePath;
        const char* name;
        const char* fileName;
    };
    const Case cases[] = {
        {"/home/a/Macro_Files/my pad.ckd", "my pad", "my pad.ckd"},
        {"/home/a/Macro_Files/MY PAD.CKD", "MY PAD", "MY PAD.CKD"},
        {"relative/pad.ckd", "pad", "pad.ckd"},
        {"pad.ckd", "pad", "pad.ckd"},
        // Only the last extension goes.
        {"/d/shop.v2.ckd", "shop.v2", "shop.v2.ckd"},
        {"/d/no extension", "no extension", "no extension"},
        {"/d/.ckd", ".ckd", ".ckd"},
        {"/d/Käse – Tasten.ckd", "Käse – Tasten", "Käse – Tasten.ckd"},
        // Never saved or loaded.
        {"untitled.ckd", "untitled", "untitled.ckd"},
        {"UNTITLED.CKD", "untitled", "untitled.ckd"},
        {"", "untitled", "untitled.ckd"},
        {"/d/folder/", "untitled", "untitled.ckd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savePath);
        EXPECT_EQ(DefinitionName(c.savePath), c.name);
        EXPECT_EQ(DefinitionFileName(c.savePath), c.fileName);
        // The sheet's name builds on the name without extension: "/d/shop.v2.ckd" gives "shop.v2
        // labels.pdf".
        EXPECT_EQ(LabelSheetFileName(c.savePath), std::string(c.name) + " labels.pdf");
    }
}

} // namespace
} // namespace tarvo
