#include "app/core/ProgramPaths.h"

#include "platform/rtl/FileUtils.h"

namespace vd {

String OwnProgramFile() {
    static const String Own = ProgramPath();
    return Own.empty() ? String("vendrill") : Own;
}

String TProgramPaths::Folder() const {
    return ExtractFileDir(FFile);
}

String TProgramPaths::BaseName() const {
    return ChangeFileExt(ExtractFileName(FFile), "");
}

String TProgramPaths::SettingsFile() const {
    const String folder = Folder();
    const String name = BaseName() + ".ini";
    if (!folder.empty() && DirectoryWritable(folder)) return IncludeTrailingPathDelimiter(folder) + name;
    // An installed copy: the user's configuration folder.
    return UserConfigDir() + "/vendrill/" + name;
}

} // namespace vd
