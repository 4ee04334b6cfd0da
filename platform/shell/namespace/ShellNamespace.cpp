/*
 * Maps a virtual tree onto the file system. An item is a list of names: empty for the desktop, or
 * starting with "home" for the home folder, or with "computer" followed by one volume's whole
 * mount point, then plain file names. KindOf checks each list's shape, and the other methods
 * branch on its kind, reaching the disk through FileSystemPath only for Home, Volume and Entry
 * items. Volumes come from ParseMountInfo on the environment's mount text. ParsePath goes the
 * other way, from an absolute path to a "computer" list. Default builds one namespace from the
 * running system on first use.
 */
#include "platform/shell/namespace/ShellNamespace.h"

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/SmallFile.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vd {
namespace {

// These are the only first names KindOf accepts.
const char* const kHome = "home";
const char* const kComputer = "computer";

// Rejects names that would climb or cross folders once joined, and embedded zero bytes, which
// would cut the C string handed to the system calls.
bool IsPlainName(const String& s) {
    return !s.empty() && s != "." && s != ".." && s.find('/') == String::npos && s.find('\0') == String::npos;
}

String Join(const String& dir, const String& name) {
    // Avoids a double slash under the root: ("/", "etc") gives "/etc".
    return dir == "/" ? "/" + name : dir + "/" + name;
}

bool StatDir(const String& path) {
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder. Any failure counts as no
    // folder.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whatever the process's locale: a sort of 50,000 names calls this millions of times.
unsigned char AsciiLower(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// Natural order of two names: digit runs as numbers, other bytes without regard to ASCII case.
int NaturalCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && digit(a[ie]))
                ++ie;
            while (je < b.size() && digit(b[je]))
                ++je;
            std::size_t is = i, js = j;
            // Leading zeros are skipped, but one digit always stays, so "007" compares as "7" and
            // "000" as "0". The longer run is then the larger number, and runs of equal length
            // compare digit by digit, so no run is ever converted to an integer that could
            // overflow. Example: "file10" against "file9" gives 1.
            while (is + 1 < ie && a[is] == '0')
                ++is;
            while (js + 1 < je && b[js] == '0')
                ++js;
            if (ie - is != je - js) return ie - is < je - js ? -1 : 1;
            if (const int c = a.substr(is, ie - is).compare(b.substr(js, je - js))) return c < 0 ? -1 : 1;
            i = ie;
            j = je;
            continue;
        }
        const unsigned char ca = AsciiLower(a[i]), cb = AsciiLower(b[j]);
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // When one name is a prefix of the other, the shorter sorts first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool HasSubFolder(const String& path) {
    DIR* d = ::opendir(path.c_str());
    if (!d) return false;
    bool found = false;
    while (dirent* e = ::readdir(d)) {
        const String name = e->d_name;
        if (name == "." || name == "..") continue;
        // A link, or an entry whose type the file system left unknown, is checked with stat, so a
        // link to a folder counts. The scan stops at the first folder, and an unreadable folder
        // reports none.
        if (e->d_type == DT_DIR ||
            ((e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) && StatDir(Join(path, name)))) {
            found = true;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// A file's modification time as its details show it; empty when it is no local time.
String ModifiedText(std::time_t t) {
    std::tm tm{};
    // The localtime_r call only checks that the time converts. The text itself comes from
    // FormatDateTime.
    if (!::localtime_r(&t, &tm)) return String();
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", UnixToLocalDateTime(t));
}

} // namespace

bool EntryExists(const String& path) {
    struct stat st;
    // lstat, so a broken link still exists.
    return ::lstat(path.c_str(), &st) == 0;
}

bool PathUnder(const String& path, const char* prefix) {
    const String p = prefix;
    // True only for paths strictly below the prefix. ("/mnt/a", "/mnt") is true, while ("/mnt",
    // "/mnt") and ("/mntx", "/mnt") are false. The prefix "/" never matches, because it would need
    // a second slash.
    return path.size() > p.size() && path.compare(0, p.size(), p) == 0 && path[p.size()] == '/';
}

String SanitizeUtf8(std::string_view bytes) {
    // Valid text is returned unchanged. Otherwise each decoded piece is kept if valid on its own,
    // and anything else becomes U+FFFD.
    if (IsValidUtf8(bytes)) return String(bytes);
    String out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t size = 0;
        const char32_t cp = Utf8Decode(bytes, i, &size);
        // A size of 0 is taken as one byte so the loop always advances.
        if (size == 0) size = 1;
        const std::string_view piece = bytes.substr(i, size);
        out += IsValidUtf8(piece) && cp != 0xFFFD ? String(piece) : Utf8Encode(0xFFFD);
        i += size;
    }
    return out;
}

std::optional<String> NormalizeAbsolutePath(const String& path) {
    // The normalization works on text alone: no links are resolved, and ".." at the root stays at
    // the root. Example: "/a/./b/../c//" gives "/a/c", and "/.." gives "/".
    if (path.empty() || path[0] != '/') return std::nullopt;
    std::vector<String> parts;
    std::size_t i = 0;
    // The loop runs to i == size so the last segment is taken even without a trailing slash.
    while (i <= path.size()) {
        std::size_t e = path.find('/', i);
        if (e == String::npos) e = path.size();
        const String seg = path.substr(i, e - i);
        if (seg == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        i = e + 1;
    }
    String out;
    for (const String& p : parts)
        out += "/" + p;
    return out.empty() ? String("/") : out;
}

TShellNamespace::TShellNamespace(ShellEnvironment env) : FEnv(std::move(env)) {
    RefreshVolumes();
}

TShellNamespace& TShellNamespace::Default() {
    // Built on the first call, once even across threads, with the volumes mounted at that moment.
    static TShellNamespace ns(ShellEnvironment::FromSystem());
    return ns;
}

void TShellNamespace::RefreshVolumes() {
    FVolumes = ParseMountInfo(FEnv.MountInfo);
    // Removable set from the mount place is kept. Otherwise the device is asked, except for the
    // root volume and volumes without a device.
    for (TShellVolume& v : FVolumes)
        if (!v.Removable && FEnv.Removable && !v.Device.empty() && v.MountPoint != "/")
            v.Removable = FEnv.Removable(v.Device);
}

// Linear search. Returns -1 when no volume has that mount point.
int TShellNamespace::VolumeIndex(const String& mountPoint) const {
    for (std::size_t i = 0; i < FVolumes.size(); ++i)
        if (FVolumes[i].MountPoint == mountPoint) return static_cast<int>(i);
    return -1;
}

// Only the shape is checked: a home item needs a home folder, a volume item needs a known mount
// point, and every later name must be plain. Whether the entry exists is left to the callers.
// Example: {"computer", "/mnt/data", "x"} is Entry when /mnt/data is a volume.
TShellItemKind TShellNamespace::KindOf(const ItemIdList& item) const {
    if (item.empty()) return TShellItemKind::Desktop;
    std::size_t first = 0;
    if (item[0] == kHome) {
        if (FEnv.Home.empty()) return TShellItemKind::Invalid;
        if (item.size() == 1) return TShellItemKind::Home;
        first = 1;
    } else if (item[0] == kComputer) {
        if (item.size() == 1) return TShellItemKind::Computer;
        if (VolumeIndex(item[1]) < 0) return TShellItemKind::Invalid;
        if (item.size() == 2) return TShellItemKind::Volume;
        first = 2;
    } else {
        return TShellItemKind::Invalid;
    }
    for (std::size_t i = first; i < item.size(); ++i)
        if (!IsPlainName(item[i])) return TShellItemKind::Invalid;
    return TShellItemKind::Entry;
}

String TShellNamespace::FileSystemPath(const ItemIdList& item) const {
    const TShellItemKind kind = KindOf(item);
    if (kind == TShellItemKind::Desktop || kind == TShellItemKind::Computer ||
        kind == TShellItemKind::Invalid)
        return {};
    // Starts at the home folder or at the mount point in item[1], then joins the rest in order.
    String path = item[0] == kHome ? FEnv.Home : item[1];
    for (std::size_t i = item[0] == kHome ? 1 : 2; i < item.size(); ++i)
        path = Join(path, item[i]);
    return path;
}

bool TShellNamespace::Enumerate(const ItemIdList& folder, unsigned flags,
                                std::vector<String>& children) const {
    std::vector<bool> folders;
    return Enumerate(folder, flags, children, folders);
}

bool TShellNamespace::Enumerate(const ItemIdList& folder, unsigned flags, std::vector<String>& children,
                                std::vector<bool>& folders) const {
    // Both outputs are cleared first, so a false return leaves them empty.
    children.clear();
    folders.clear();
    switch (KindOf(folder)) {
    case TShellItemKind::Desktop:
        // The virtual folders hold only folders, so without SHCONTF_FOLDERS they return true with
        // no children.
        if (flags & SHCONTF_FOLDERS) {
            if (!FEnv.Home.empty()) children.push_back(kHome);
            children.push_back(kComputer);
        }
        folders.assign(children.size(), true);
        return true;
    case TShellItemKind::Computer:
        if (flags & SHCONTF_FOLDERS)
            for (const TShellVolume& v : FVolumes)
                children.push_back(v.MountPoint);
        folders.assign(children.size(), true);
        return true;
    case TShellItemKind::Invalid:
        return false;
    default:
        break;
    }
    const String path = FileSystemPath(folder);
    DIR* d = ::opendir(path.c_str());
    if (!d) return false;
    // Children come in readdir order, unsorted. folders holds one flag per child, in the same
    // order.
    while (dirent* e = ::readdir(d)) {
        const String name = e->d_name;
        if (name == "." || name == "..") continue;
        // Hidden here means a leading dot.
        if (name[0] == '.' && !(flags & SHCONTF_INCLUDEHIDDEN)) continue;
        const bool isFolder = e->d_type == DT_DIR ||
                              ((e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) && StatDir(Join(path, name)));
        if (isFolder ? !(flags & SHCONTF_FOLDERS) : !(flags & SHCONTF_NONFOLDERS)) continue;
        children.push_back(name);
        folders.push_back(isFolder);
    }
    ::closedir(d);
    return true;
}

std::uint32_t TShellNamespace::Attributes(const ItemIdList& item, std::uint32_t mask) const {
    // A zero mask asks for every bit.
    if (mask == 0) mask = 0xFFFFFFFFu;
    std::uint32_t a = 0;
    const TShellItemKind kind = KindOf(item);
    switch (kind) {
    case TShellItemKind::Invalid:
        return 0;
    case TShellItemKind::Desktop:
    case TShellItemKind::Computer:
        return (SFGAO_FOLDER | SFGAO_HASSUBFOLDER) & mask;
    default:
        break;
    }
    const String path = FileSystemPath(item);
    struct stat ls;
    const bool found = ::lstat(path.c_str(), &ls) == 0;
    // Only entries count as gone when lstat fails. A missing home folder or volume is still
    // reported below.
    if (!found && kind == TShellItemKind::Entry) return 0; // gone
    struct stat st = ls;
    // When the target cannot be read, st falls back to the link itself.
    const bool link = found && S_ISLNK(ls.st_mode);
    if (link && ::stat(path.c_str(), &st) != 0) st = ls; // a broken link is a file
    a |= SFGAO_FILESYSTEM;
    if (link) a |= SFGAO_LINK;
    // The home folder and the volumes are folders even while their place cannot be read.
    if (!found || S_ISDIR(st.st_mode)) a |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
    // The access checks only when asked: a list asks every row whether it is a folder.
    if ((mask & SFGAO_READONLY) && ::access(path.c_str(), W_OK) != 0) a |= SFGAO_READONLY;
    if (kind == TShellItemKind::Entry) {
        if (item.back()[0] == '.') a |= SFGAO_HIDDEN;
        // Renaming, deleting and moving depend on write access to the containing folder, not to
        // the entry. An empty folder part is taken as the root.
        if ((mask & (SFGAO_CANRENAME | SFGAO_CANDELETE | SFGAO_CANMOVE)) &&
            ::access(ExtractFileDir(path).empty() ? "/" : ExtractFileDir(path).c_str(), W_OK) == 0)
            a |= SFGAO_CANRENAME | SFGAO_CANDELETE | SFGAO_CANMOVE;
        a |= SFGAO_CANCOPY | SFGAO_CANLINK;
    }
    if (kind == TShellItemKind::Volume) {
        const int v = VolumeIndex(item[1]);
        if (v >= 0 && FVolumes[static_cast<std::size_t>(v)].Removable) a |= SFGAO_REMOVABLE;
    }
    // HasSubFolder reads the whole folder, so it runs only for folders, and only when asked.
    if ((a & SFGAO_FOLDER) && (mask & SFGAO_HASSUBFOLDER) && HasSubFolder(path)) a |= SFGAO_HASSUBFOLDER;
    // Bits outside the mask are dropped here, including SFGAO_FILESYSTEM.
    return a & mask;
}

String TShellNamespace::DisplayName(const ItemIdList& item, unsigned flags) const {
    const bool parsing = (flags & SHGDN_FORPARSING) != 0;
    switch (KindOf(item)) {
    case TShellItemKind::Desktop:
        return "Desktop";
    case TShellItemKind::Computer:
        return "Computer";
    case TShellItemKind::Home:
        return parsing ? FEnv.Home : String("Home");
    case TShellItemKind::Volume: {
        // When parsing, a volume's name is its mount point.
        if (parsing) return item[1];
        if (item[1] == "/") return "File System";
        // KindOf already confirmed the mount point, so VolumeIndex is not -1 here.
        const TShellVolume& v = FVolumes[static_cast<std::size_t>(VolumeIndex(item[1]))];
        String label = FEnv.Label && !v.Device.empty() ? FEnv.Label(v.Device) : String();
        // Without a label, the last part of the mount point is used: /mnt/data shows as "data".
        if (label.empty()) label = ExtractFileName(v.MountPoint);
        return SanitizeUtf8(label);
    }
    case TShellItemKind::Entry:
        // Names are raw bytes and may be invalid UTF-8, hence the sanitizing.
        return parsing ? FileSystemPath(item) : SanitizeUtf8(item.back());
    default:
        return {};
    }
}

std::optional<ItemIdList> TShellNamespace::ParsePath(const String& path) const {
    const auto norm = NormalizeAbsolutePath(path);
    // The normalized path must exist as lstat sees it.
    if (!norm || !EntryExists(*norm)) return std::nullopt;
    // The volume with the longest mount point that holds the path.
    int best = -1;
    std::size_t bestLen = 0;
    for (std::size_t i = 0; i < FVolumes.size(); ++i) {
        const String& mp = FVolumes[i].MountPoint;
        // The root holds everything. Other mount points need an exact match or PathUnder, which
        // never matches "/".
        const bool holds = mp == "/" || *norm == mp || PathUnder(*norm, mp.c_str());
        // Example: for /mnt/data/a, both "/" and "/mnt/data" hold it, and the longer one wins.
        if (holds && (best < 0 || mp.size() > bestLen)) {
            best = static_cast<int>(i);
            bestLen = mp.size();
        }
    }
    if (best < 0) return std::nullopt;
    const String& mp = FVolumes[static_cast<std::size_t>(best)].MountPoint;
    ItemIdList list{kComputer, mp};
    // The mount point and its slash are dropped: /mnt/data/a/b gives {"computer", "/mnt/data",
    // "a", "b"}, and the mount point itself gives just the volume. Paths under home also come back
    // under "computer", never under "home".
    const String rest = mp == "/" ? norm->substr(1) : norm->substr(std::min(norm->size(), mp.size() + 1));
    std::size_t i = 0;
    while (i < rest.size()) {
        std::size_t e = rest.find('/', i);
        if (e == String::npos) e = rest.size();
        list.push_back(rest.substr(i, e - i));
        i = e + 1;
    }
    return list;
}

std::optional<ItemIdList> TShellNamespace::ParseDisplayName(const String& text) const {
    // Only these two exact names and absolute paths parse. "Home" and volume labels do not.
    if (text == "Desktop") return ItemIdList{};
    if (text == "Computer") return ItemIdList{kComputer};
    if (!text.empty() && text[0] == '/') return ParsePath(text);
    return std::nullopt;
}

String TShellNamespace::UserDir(const String& name) const {
    const String var = "XDG_" + name + "_DIR";
    auto it = FEnv.Variables.find(var);
    String value = it != FEnv.Variables.end() ? it->second : String();
    // With no variable set, user-dirs.dirs in the config folder is scanned. The last matching line
    // wins, with its surrounding quotes removed.
    if (value.empty()) {
        auto cfg = FEnv.Variables.find("XDG_CONFIG_HOME");
        const String config =
            cfg != FEnv.Variables.end() && !cfg->second.empty() ? cfg->second : FEnv.Home + "/.config";
        String text;
        if (ReadSmallFile(config + "/user-dirs.dirs", text, 64 * 1024) == 0) {
            std::size_t pos = 0;
            while (pos < text.size()) {
                std::size_t end = text.find('\n', pos);
                if (end == String::npos) end = text.size();
                const String line = Trim(text.substr(pos, end - pos));
                pos = end + 1;
                // The line must start with the exact name followed by "=".
                if (line.compare(0, var.size() + 1, var + "=") != 0) continue;
                value = line.substr(var.size() + 1);
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
            }
        }
    }
    // Only a leading "$HOME" is expanded: "$HOME/Desktop" with home /home/u gives /home/u/Desktop.
    if (value.compare(0, 5, "$HOME") == 0) value = FEnv.Home + value.substr(5);
    return value;
}

std::optional<ItemIdList> TShellNamespace::SpecialFolder(int csidl) const {
    auto var = [&](const char* name, const String& fallback) {
        auto it = FEnv.Variables.find(name);
        // The variable is used only when it holds an absolute path. The fallback is empty when
        // there is no home folder.
        return it != FEnv.Variables.end() && !it->second.empty() && it->second[0] == '/' ? it->second
                                                                                         : fallback;
    };
    switch (csidl) {
    case CSIDL_DESKTOP:
        return ItemIdList{};
    case CSIDL_DRIVES:
        return ItemIdList{kComputer};
    case CSIDL_PERSONAL:
        if (FEnv.Home.empty() || !StatDir(FEnv.Home)) return std::nullopt;
        return ItemIdList{kHome};
    case CSIDL_DESKTOPDIRECTORY: {
        String dir = UserDir("DESKTOP");
        if (dir.empty() && !FEnv.Home.empty()) dir = FEnv.Home + "/Desktop";
        // StatDir fails on an empty path, so a missing home folder yields no folder rather than a
        // relative one.
        return StatDir(dir) ? ParsePath(dir) : std::nullopt;
    }
    case CSIDL_TEMPLATES: {
        // A user folder set to the home folder itself means "none".
        const String dir = UserDir("TEMPLATES");
        const auto norm = NormalizeAbsolutePath(dir);
        if (!norm || *norm == FEnv.Home || !StatDir(*norm)) return std::nullopt;
        return ParsePath(*norm);
    }
    case CSIDL_APPDATA: {
        const String dir = var("XDG_CONFIG_HOME", FEnv.Home.empty() ? String() : FEnv.Home + "/.config");
        return StatDir(dir) ? ParsePath(dir) : std::nullopt;
    }
    case CSIDL_FONTS: {
        const String data = var("XDG_DATA_HOME", FEnv.Home.empty() ? String() : FEnv.Home + "/.local/share");
        const String dir = data.empty() ? String() : data + "/fonts";
        return StatDir(dir) ? ParsePath(dir) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

TShellIcon TShellNamespace::Icon(const ItemIdList& item, bool open) const {
    switch (KindOf(item)) {
    case TShellItemKind::Desktop:
        return siDesktop;
    case TShellItemKind::Computer:
        return siComputer;
    case TShellItemKind::Home:
        return siHome;
    case TShellItemKind::Volume:
        return siDrive;
    default:
        // Files and folders are told apart by the folder bit alone, so an entry that is gone
        // (Attributes 0) shows as a file.
        return (Attributes(item, SFGAO_FOLDER) & SFGAO_FOLDER) ? (open ? siFolderOpen : siFolder) : siFile;
    }
}

int TShellNamespace::CompareNames(const String& a, bool aFolder, const String& b, bool bFolder) {
    // Folders come before files, then natural order applies, then byte order breaks ties such as
    // "a2" against "a02". Only identical names compare equal.
    if (aFolder != bFolder) return aFolder ? -1 : 1;
    if (const int c = NaturalCompare(a, b)) return c;
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int TShellNamespace::CompareIds(const ItemIdList& parent, const String& a, const String& b) const {
    const TShellItemKind kind = KindOf(parent);
    // Virtual children keep their Enumerate order: home before computer, and volumes with root
    // first, then by mount point. Unknown names sort after all known ones, then by bytes.
    if (kind == TShellItemKind::Desktop || kind == TShellItemKind::Computer) {
        std::vector<String> order;
        Enumerate(parent, SHCONTF_FOLDERS, order);
        auto at = [&](const String& s) {
            auto it = std::find(order.begin(), order.end(), s);
            return it == order.end() ? order.size() : static_cast<std::size_t>(it - order.begin());
        };
        const std::size_t ia = at(a), ib = at(b);
        if (ia != ib) return ia < ib ? -1 : 1;
        const int c = a.compare(b);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const String dir = FileSystemPath(parent);
    // Each comparison stats both names.
    return CompareNames(a, StatDir(Join(dir, a)), b, StatDir(Join(dir, b)));
}

std::optional<ItemIdList> TShellNamespace::Rename(const ItemIdList& item, const String& newName,
                                                  int* error) const {
    auto fail = [&](int e) {
        if (error) *error = e;
        return std::nullopt;
    };
    // An invalid name is reported before permission is checked.
    if (!IsPlainName(newName)) return fail(EINVAL);
    // Attributes grants renaming only with write access to the containing folder.
    if (KindOf(item) != TShellItemKind::Entry || !(Attributes(item, SFGAO_CANRENAME) & SFGAO_CANRENAME))
        return fail(EPERM);
    ItemIdList renamed = item;
    renamed.back() = newName;
    // Renaming to the same name succeeds without touching the disk.
    if (renamed == item) return renamed;
    const String from = FileSystemPath(item), to = FileSystemPath(renamed);
    // RENAME_NOREPLACE makes the kernel refuse an existing target instead of overwriting it.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        // EINVAL or ENOSYS means the flag or the call is not supported. Any other error, such as
        // EEXIST, is returned as is.
        if (errno != EINVAL && errno != ENOSYS) return fail(errno);
        // A file system without the no-replace flag: look first (the narrow race is accepted).
        if (EntryExists(to)) return fail(EEXIST);
        if (::rename(from.c_str(), to.c_str()) != 0) return fail(errno);
    }
    if (error) *error = 0;
    return renamed;
}

bool TShellNamespace::FileDetails(const ItemIdList& item, std::vector<String>& details, int* error) const {
    details.clear();
    const String path = FileSystemPath(item);
    struct stat st;
    // stat comes first so a link reports its target. A broken link falls back to lstat, and errno
    // then comes from lstat.
    if (path.empty() || (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0)) {
        if (error) *error = path.empty() ? ENOENT : errno;
        return false;
    }
    const bool dir = S_ISDIR(st.st_mode);
    // There are four fields, in order: size, extension, modification time and attribute number.
    // The first three are empty for folders.
    details.push_back(dir ? String() : IntToStr(static_cast<std::int64_t>(st.st_size)));
    details.push_back(dir ? String() : ExtractFileExt(item.empty() ? String() : item.back()));
    details.push_back(dir ? String() : ModifiedText(st.st_mtime));
    // The attribute bits in the shell's numbers: read-only 1, hidden 2, folder 0x10, normal 0x80.
    int attrs = 0;
    if (::access(path.c_str(), W_OK) != 0) attrs |= 0x1;
    if (!item.empty() && !item.back().empty() && item.back()[0] == '.') attrs |= 0x2;
    if (dir) attrs |= 0x10;
    // Normal applies only when no other bit does: a writable, visible file gives 128.
    if (attrs == 0) attrs = 0x80;
    details.push_back(IntToStr(attrs));
    if (error) *error = 0;
    return true;
}

} // namespace vd
