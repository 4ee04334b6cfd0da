#pragma once
// Where the program and its files are: the program file, the settings file, the language files.
#include "platform/rtl/String.h"

namespace vd {

// Full path of the running program, read once from the system.
String OwnProgramFile();

// The files of one program file: the running program's, or a test's in a temporary folder.
class TProgramPaths {
public:
    explicit TProgramPaths(String programFile) : FFile(std::move(programFile)) {}

    const String& File() const { return FFile; }
    // The program's folder, without a trailing '/'.
    String Folder() const;
    // The program's file name without folder and extension ("vendrill").
    String BaseName() const;
    // The settings file: beside the program when its folder is writable, else
    // $XDG_CONFIG_HOME/vendrill (or ~/.config/vendrill) under the same name.
    String SettingsFile() const;

private:
    String FFile;
};

} // namespace vd
