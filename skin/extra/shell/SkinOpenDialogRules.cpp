/*
 * Holds the open dialog's decisions apart from any window. OpenDialogStartFolder tries the file's
 * folder, then InitialDir, then Home. OpenClickResult turns the edit text, the list selection and
 * the listed folder into a path, or into nothing. SaveFileName adds an extension taken from the
 * filter mask or from DefaultExt.
 */
#include "skin/extra/shell/SkinOpenDialogRules.h"

#include "platform/rtl/FileUtils.h"
#include "skin/extra/shell/SkinFileCtrl.h"

namespace vd {

namespace {
// An absolute path of an existing folder: relative text would depend on the process's directory.
bool IsAbsoluteFolder(const String& Path) {
    return !Path.empty() && Path[0] == '/' && IsExistingFolder(Path);
}
} // namespace

String OpenDialogStartFolder(const String& FileName, const String& InitialDir, const String& Home) {
    const String dir = ExtractFileDir(FileName);
    if (IsAbsoluteFolder(dir)) return dir;
    if (IsAbsoluteFolder(InitialDir)) return InitialDir;
    return Home;
}

std::optional<String> OpenClickResult(const TOpenClickState& S) {
    const bool absolute = !S.Typed.empty() && S.Typed[0] == '/';
    if (S.Typed.empty()) return std::nullopt;
    // In save mode a name without '*' is answered even when no such file exists, as long as it is
    // absolute or has a real folder to sit in. A name with '*' falls through to the open rules.
    if (S.SaveMode && S.Typed.find('*') == String::npos) {
        if (S.Folder.empty() && !absolute) return std::nullopt;
        return ResolveTypedPath(S.Typed, S.Folder);
    }
    // A name typed for an existing file opens it, whatever the list has selected.
    if (!S.SaveMode && (absolute || !S.Folder.empty())) {
        const String typed = ResolveTypedPath(S.Typed, S.Folder);
        if (FileExists(typed)) return typed;
    }
    // With CheckExists and nothing selected, a typed name that did not resolve to an existing file
    // above leaves the dialog open.
    if (S.CheckExists && S.Selected.empty() && !S.SaveMode) return std::nullopt;
    if (S.CheckExists) {
        if (!S.Selected.empty() && FileExists(S.Selected)) return S.Selected;
        return std::nullopt;
    }
    if (!S.Selected.empty()) return S.Selected;
    if (S.Folder.empty() && !absolute) return std::nullopt;
    return ResolveTypedPath(S.Typed, S.Folder);
}

String SaveFileName(const String& FileName, const String& Mask, const String& DefaultExt) {
    String name = FileName;
    // Example: with mask "*.txt;*.log", "notes" becomes "notes.txt". A mask such as "*.*" skips
    // this step, so only DefaultExt can add an extension.
    if (Mask.find(".*") == String::npos && ExtractFileExt(name).empty()) {
        const String first = Mask.substr(0, Mask.find(';'));
        name += ExtractFileExt(first);
    }
    if (ExtractFileExt(name).empty() && !DefaultExt.empty()) name += "." + DefaultExt;
    return name;
}

} // namespace vd
