/*
 * Keeps the key layout and the label sheet settings in one ini file. The readers never fail: they
 * fall back to defaults for what is missing or unusable. The writers load the whole file first,
 * change their own keys and save it, so the other section survives, and they return a failure to
 * the caller.
 */
#include "editor/window/logic/EditorSettingsFile.h"

#include "common/AsciiCase.h"
#include "common/IniFile.h"
#include "editor/labels/DecimalText.h"
#include "editor/model/KeypadClass.h"

#include <optional>

namespace tarvo {

namespace {

constexpr std::string_view kSection = "CONFIGURATION";
// Spelled with a small "of", unlike the definition file's "Number_Of_Keys".
constexpr std::string_view kKey = "Number_of_Keys";
constexpr int kMissingLayout = 24;

constexpr std::string_view kLabelSection = "KEY_LABELS";
constexpr std::string_view kPaperKey = "Paper";
constexpr std::string_view kInsertKey = "Insert_mm";

} // namespace

int ReadKeyLayout(const std::string& iniPath) {
    const IniFile ini = IniFile::load(iniPath);
    const int value = ini.readInteger(kSection, kKey, kMissingLayout);
    // A missing key has already become 24 through kMissingLayout, while a stored 12 reads as 48.
    return value == 24 ? 24 : 48;
}

Result WriteKeyLayout(const std::string& iniPath, int layout) {
    IniFile ini = IniFile::load(iniPath);
    // A file that is there but cannot be read is not replaced by a new one.
    if (!ini.loadError().empty())
        return Result::failure(ini.loadError());
    ini.writeInteger(kSection, kKey, KeyCountOf(layout));
    return ini.save();
}

labels::LabelSettings ReadLabelSettings(const std::string& iniPath) {
    const IniFile ini = IniFile::load(iniPath);
    labels::LabelSettings settings;
    const std::string paper = ini.readString(kLabelSection, kPaperKey, "");
    // The name is compared without regard to case; one that matches neither paper leaves the
    // default in place.
    for (labels::Paper choice : {labels::Paper::A4, labels::Paper::Letter}) {
        if (EqualIgnoringAsciiCase(paper, labels::PaperName(choice)))
            settings.paper = choice;
    }
    const std::optional<double> insert =
        labels::ReadDecimalText(ini.readString(kLabelSection, kInsertKey, ""));
    // The range is checked on reading because the file can be edited by hand; a rejected size
    // leaves the default.
    if (insert && labels::InsertSizeAllowed(*insert))
        settings.insertMm = *insert;
    return settings;
}

Result WriteLabelSettings(const std::string& iniPath, const labels::LabelSettings& settings) {
    IniFile ini = IniFile::load(iniPath);
    // Stops before saving, as WriteKeyLayout does, so that an unreadable file is not overwritten.
    if (!ini.loadError().empty())
        return Result::failure(ini.loadError());
    ini.writeString(kLabelSection, kPaperKey, labels::PaperName(settings.paper));
    ini.writeString(kLabelSection, kInsertKey, labels::DecimalText(settings.insertMm, 1));
    return ini.save();
}

} // namespace tarvo
