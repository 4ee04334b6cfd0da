/*
 * Keeps the DSP plug-ins. ScanPlugins lists candidate file names, and LoadPlugin opens one
 * library, takes its header through the entry symbol and module 0, runs Init, and appends a record
 * to FLoaded in load order. ProcessPlugins hands each block to the active records in that order
 * while holding FChainLock. UnloadPlugin takes a record out under the same lock and only then runs
 * Quit and frees the library, so the capture thread is never inside a module being torn down.
 */
#include "app/plugins/VDPlugIns.h"

#include "app/plugins/DspPluginApi.h"
#include "platform/audio/SharedLibrary.h"
#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vd {
namespace {

using audio::FreeSharedLibrary;

// "dsp*.so", letter case ignored, so "DSP_Echo.so" is found as well as "dsp_echo.so".
bool IsPluginFileName(const String& name) {
    auto lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Six characters is "dsp" plus ".so", so "dsp.so" itself is accepted.
    return lower.size() >= 6 && lower.compare(0, 3, "dsp") == 0 &&
           lower.compare(lower.size() - 3, 3, ".so") == 0;
}

// Quit, then free the library; a Quit that throws leaves the library loaded, as its code may
// still be in use.
void QuitAndFree(PluginRecord& record) {
    // Inactive records have no module to call; clearing Active first means Quit runs at most once,
    // even when it throws.
    if (!record.Active) return;
    record.Active = false;
    try {
        if (record.Module->Quit) record.Module->Quit(record.Module);
    } catch (...) {
        return;
    }
    FreeSharedLibrary(record.Library);
    record.Library = nullptr;
    record.Name.clear();
    record.Module = nullptr;
    record.Header = nullptr;
}

} // namespace

TPluginHost::TPluginHost() {
    FAvailable.SetCaseSensitive(false);
}

TPluginHost::~TPluginHost() {
    DonePlugins();
}

void TPluginHost::InitPlugins() {
    FAvailable.Clear();
    std::lock_guard lock(FChainLock);
    FLoaded.clear();
}

void TPluginHost::ScanPlugins(const String& folder) {
    // Cleared first, so an empty or missing folder leaves the list empty.
    FAvailable.Clear();
    if (folder.empty() || !DirectoryExists(folder)) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const String name = entry.path().filename().string();
        // Hidden entries are skipped; with ec, an entry whose type cannot be read is taken as a
        // file.
        if (name.empty() || name[0] == '.' || entry.is_directory(ec)) continue;
        if (IsPluginFileName(name)) FAvailable.Add(name);
    }
    FAvailable.Sort();
}

bool TPluginHost::LoadPlugin(const String& folder, const String& fileName) {
    if (fileName.empty() || !DirectoryExists(folder)) return false;
    // The same 128-character cut as the stored Name, so loading a file already in the chain fails
    // before its library is opened.
    if (IndexOfPlugin(fileName.substr(0, MaxNameLength)) >= 0) return false;

    auto record = std::make_unique<PluginRecord>();
    record->Name = fileName.substr(0, MaxNameLength);
    void* library = audio::LoadSharedLibrary(IncludeTrailingPathDelimiter(folder) + fileName);
    if (library) {
        auto entry = reinterpret_cast<TDspGetHeaderProc>(audio::GetSharedSymbol(library, VD_DSP_ENTRY_NAME));
        TDspHeader* header = entry ? entry() : nullptr;
        TDspModule* module = header && header->GetModule ? header->GetModule(0) : nullptr;
        // Init and ModifySamples are required; Config and Quit may be null and are checked where
        // they are called. Init returning 0 means success.
        if (module && module->Init && module->ModifySamples) {
            record->Library = library;
            record->Header = header;
            record->Module = module;
            module->ParentWindow = FParentWindow;
            module->Instance = library;
            record->Active = module->Init(module) == 0;
        }
        // When no module was found or Init failed, the library is freed at once; the record keeps
        // Header and Module but, being inactive, is never called.
        if (!record->Active) {
            FreeSharedLibrary(library);
            record->Library = nullptr;
        }
    }
    const bool active = record->Active;
    // The record joins the chain in every case, inactive when loading failed.
    std::lock_guard lock(FChainLock);
    FLoaded.push_back(std::move(record));
    return active;
}

void TPluginHost::UnloadPlugin(int index) {
    if (index < 0 || index >= LoadedCount()) return;
    std::unique_ptr<PluginRecord> record;
    {
        std::lock_guard lock(FChainLock); // waits for a block that is running through the chain
        record = std::move(FLoaded[static_cast<std::size_t>(index)]);
        FLoaded.erase(FLoaded.begin() + index);
    }
    // Outside the lock, so a slow Quit never holds up the chain pass; the record is already out of
    // FLoaded, so no block can reach it.
    QuitAndFree(*record);
}

void TPluginHost::ConfigurePlugin(int index) {
    if (index < 0 || index >= LoadedCount()) return;
    const PluginRecord& record = *FLoaded[static_cast<std::size_t>(index)];
    // No lock is taken here: only the GUI thread changes FLoaded, and this runs there.
    if (record.Active && record.Module->Config) record.Module->Config(record.Module);
}

void TPluginHost::ProcessPlugins(void* samples, int length, int sampleRate, int bits, int channels) {
    // For 16-bit stereo frameBytes is 4, so a block of 4098 bytes gives 1024 frames.
    const int frameBytes = bits / 8 * channels;
    if (!samples || frameBytes <= 0 || length < frameBytes) return;
    const int frames = length / frameBytes; // a trailing partial frame is not passed on
    std::lock_guard lock(FChainLock);
    for (const auto& record : FLoaded)
        if (record->Active)
            record->Module->ModifySamples(record->Module, static_cast<short*>(samples), frames, bits,
                                          channels, sampleRate);
}

void TPluginHost::DonePlugins() {
    while (LoadedCount() > 0)
        UnloadPlugin(0);
    FAvailable.Clear();
}

int TPluginHost::IndexOfPlugin(const String& name) const {
    for (std::size_t i = 0; i < FLoaded.size(); ++i)
        if (FLoaded[i]->Name == name) return static_cast<int>(i);
    return -1;
}

bool TPluginHost::UnloadPluginByName(const String& name) {
    const int index = IndexOfPlugin(name);
    if (index < 0) return false;
    UnloadPlugin(index);
    return true;
}

bool TPluginHost::ConfigurePluginByName(const String& name) {
    const int index = IndexOfPlugin(name);
    if (index < 0) return false;
    ConfigurePlugin(index);
    return true;
}

} // namespace vd
