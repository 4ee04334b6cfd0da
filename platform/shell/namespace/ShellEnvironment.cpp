// The shell namespace's view of this system: the process's environment, the mount table and the
// labels and removability of block devices.
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/SmallFile.h"
#include "platform/rtl/SysUtils.h"
#include "platform/shell/namespace/ShellNamespace.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace vd {
namespace {

// Reads a kernel text file (proc files report no size) up to a bound.
String ReadProcText(const char* path) {
    String text;
    // The "e" mode flag is glibc's close-on-exec.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path, "re"), &std::fclose);
    if (!f) return text;
    char buf[4096];
    std::size_t n;
    // The size check runs before each append, so the text can pass 4 MiB by less than one 4 KiB
    // chunk. A missing file gives empty text.
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0 && text.size() < (4u << 20))
        text.append(buf, n);
    return text;
}

// Mount points and labels escape spaces and the like as \ooo (octal) or \xHH.
String Unescape(std::string_view s) {
    auto oct = [](char c) { return c >= '0' && c <= '7'; };
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    String out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Three characters must follow the backslash. A backslash near the end, or one followed by
        // anything else, is copied as is.
        if (s[i] == '\\' && i + 3 < s.size()) {
            const char a = s[i + 1], b = s[i + 2], c = s[i + 3];
            // A first digit of 0-3 keeps the value within a byte. Example: "\040" gives 0*64 + 4*8
            // + 0 = 32, a space.
            if (a >= '0' && a <= '3' && oct(b) && oct(c)) {
                out += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
                i += 3;
                continue;
            }
            if (a == 'x' && hex(b) && hex(c)) {
                // Example: "\x20" gives 32.
                out += static_cast<char>(std::stoi(String{b, c}, nullptr, 16));
                i += 3;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Splits on spaces only, skipping runs of them, so no field is ever empty. Tabs stay inside
// fields.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Compares real paths: the device's and each by-label link's target. The first match gives the
// link name, unescaped. A missing folder or no match gives an empty label.
String DeviceLabel(const String& device) {
    String wanted = device;
    char real[PATH_MAX];
    // A device that cannot be resolved is compared as written, which matches only if it already is
    // a real path.
    if (::realpath(device.c_str(), real)) wanted = real;
    DIR* d = ::opendir("/dev/disk/by-label");
    if (!d) return {};
    String label;
    while (dirent* e = ::readdir(d)) {
        const String name = e->d_name;
        if (name == "." || name == "..") continue;
        const String link = "/dev/disk/by-label/" + name;
        if (::realpath(link.c_str(), real) && wanted == real) {
            label = Unescape(name);
            break;
        }
    }
    ::closedir(d);
    return label;
}

bool DeviceRemovable(const String& device) {
    // The device's last path part names its sysfs entry: /dev/sdb1 gives sdb1.
    const String base = ExtractFileName(device);
    if (base.empty()) return false;
    // When the device's own file is missing or empty, the file one level up is read. Only a first
    // byte '1' counts, and no readable file gives false.
    for (const String& f :
         {"/sys/class/block/" + base + "/removable", "/sys/class/block/" + base + "/../removable"}) {
        String text;
        if (ReadFileHead(f, text, 8) == 0 && !text.empty()) return text[0] == '1';
    }
    return false;
}

} // namespace

// Returns the root volume first, then the kept mounts sorted by mount point. A mount is kept only
// if it is a /dev device other than loop, squashfs or overlay, mounted at its file system's root
// in a removable-media place, under or at /mnt, or at /home.
std::vector<TShellVolume> ParseMountInfo(std::string_view text) {
    std::vector<TShellVolume> volumes;
    TShellVolume root;
    root.MountPoint = "/";
    std::vector<String> shownDevices; // major:minor of what is shown
    String rootId;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::vector<std::string_view> f = SplitSpaces(text.substr(pos, end - pos));
        // For a last line without a newline, pos passes the end and the loop stops.
        pos = end + 1;
        // id parent major:minor root mount-point options [optional...] - fstype source super
        if (f.size() < 10) continue;
        // Optional fields start at index 6, so the search for the separator begins there.
        std::size_t dash = 6;
        while (dash < f.size() && f[dash] != "-")
            ++dash;
        // Lines with no "-", or with no source after it, are skipped.
        if (dash + 2 >= f.size()) continue;
        // Field 2 is major:minor, which serves as the device identity.
        const String id(f[2]);
        const String fsRoot = Unescape(f[3]);
        const String mount = Unescape(f[4]);
        const String fsType(f[dash + 1]);
        const String source = Unescape(f[dash + 2]);
        // The root mount skips all filtering. A later "/" line overwrites an earlier one.
        if (mount == "/") {
            root.Device = source;
            root.FsType = fsType;
            rootId = id;
            continue;
        }
        // PathUnder needs a slash after the prefix, so /mnt and /home are checked on their own.
        // Mounts below /home, such as /home/x, are not kept.
        const bool place = PathUnder(mount, "/media") || PathUnder(mount, "/run/media") ||
                           PathUnder(mount, "/mnt") || mount == "/mnt" || mount == "/home";
        const bool block = source.compare(0, 5, "/dev/") == 0 && source.compare(0, 9, "/dev/loop") != 0 &&
                           fsType != "squashfs" && fsType != "overlay";
        if (!place || !block || fsRoot != "/") continue; // a bind mount of a folder starts below the root
        TShellVolume v;
        v.MountPoint = mount;
        v.Device = source;
        v.FsType = fsType;
        // This only marks the removable-media places. RefreshVolumes may still set the flag from
        // the device.
        v.Removable = PathUnder(mount, "/media") || PathUnder(mount, "/run/media");
        auto same = std::find_if(volumes.begin(), volumes.end(),
                                 [&](const TShellVolume& o) { return o.MountPoint == mount; });
        // The entry is replaced in place, so it keeps its position and the id first pushed for it.
        if (same != volumes.end()) {
            *same = v; // mounted over: the later one is what the folder shows
            continue;
        }
        // A device mounted in several places is shown once, under the first of them in mountinfo
        // order.
        if (std::find(shownDevices.begin(), shownDevices.end(), id) != shownDevices.end()) continue;
        shownDevices.push_back(id);
        volumes.push_back(v);
    }
    // A device shown as the root file system is not shown again.
    if (!rootId.empty()) {
        std::vector<TShellVolume> kept;
        for (std::size_t k = 0; k < volumes.size(); ++k)
            if (shownDevices[k] != rootId) kept.push_back(volumes[k]);
        volumes.swap(kept);
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const TShellVolume& a, const TShellVolume& b) { return a.MountPoint < b.MountPoint; });
    // Root goes in after sorting, so it always stays first.
    volumes.insert(volumes.begin(), root);
    return volumes;
}

ShellEnvironment ShellEnvironment::FromSystem() {
    ShellEnvironment env;
    env.Home = GetEnv("HOME");
    // The passwd entry is used only when HOME is empty.
    if (env.Home.empty())
        if (const passwd* pw = ::getpwuid(::getuid())) env.Home = pw->pw_dir ? pw->pw_dir : "";
    // NormalizeAbsolutePath rejects empty and relative text, so a relative HOME is kept
    // unnormalized.
    if (const auto home = NormalizeAbsolutePath(env.Home)) env.Home = *home;
    // Only these variables are copied, and only when not empty, so a lookup sees an empty value
    // and a missing one alike.
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DESKTOP_DIR", "XDG_TEMPLATES_DIR",
                          "XDG_DOCUMENTS_DIR", "XDG_MUSIC_DIR", "XDG_DOWNLOAD_DIR"}) {
        const String value = GetEnv(v);
        if (!value.empty()) env.Variables[v] = value;
    }
    // The mount table is read once. RefreshVolumes re-parses this same text.
    env.MountInfo = ReadProcText("/proc/self/mountinfo");
    // The namespace checks these functions for emptiness before calling them, so an environment
    // may leave them unset.
    env.Label = DeviceLabel;
    env.Removable = DeviceRemovable;
    return env;
}

} // namespace vd
