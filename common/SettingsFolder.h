#pragma once

#include "common/Result.h"

#include <string>

namespace tarvo {

// The folder both programs keep their files in, "<Documents>/Halvern/KeywrightTarvo",
// and the paths inside it. Paths are joined with '/'. An empty Documents path
// puts the folder at the root ("/Halvern/KeywrightTarvo"), the way the Windows
// programs fall back to the root of the current drive.
class SettingsFolder {
  public:
    explicit SettingsFolder(std::string documentsFolder);

    const std::string& path() const { return path_; }
    // Definition files; also the loader's first folder for Open.
    std::string macroFilesFolder() const;
    // Keycap documents and templates.
    std::string keycapLabelsFolder() const;
    // The loader settings file "TarvoLoad.ini".
    std::string loaderSettingsFile() const;
    // The editor settings file "KeywrightTarvo.ini".
    std::string editorSettingsFile() const;
    // Links "COMn" naming the serial device of each port number; never created here.
    std::string portsFolder() const;

    // Creates, when missing, "Halvern" (and a missing Documents folder above it),
    // the settings folder, "Macro_Files" and, unless told otherwise,
    // "Keycap_Labels" (the loader does not use it). Stops at the first folder
    // that cannot be created.
    Result create(bool withKeycapLabels = true) const;

  private:
    std::string path_;
};

} // namespace tarvo
