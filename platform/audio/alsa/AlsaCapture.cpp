#include "platform/audio/alsa/AlsaCapture.h"

#include "platform/audio/AudioErrors.h"
#include "platform/audio/CaptureSource.h"
#include "platform/audio/pulse/PulseServerCheck.h"

#include <algorithm>
#include <alsa/asoundlib.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <poll.h>
#include <set>
#include <thread>

namespace vd::audio {
namespace {

std::string HintText(void* hint, const char* id) {
    char* s = snd_device_name_get_hint(hint, id);
    if (!s) return {};
    std::string text(s);
    std::free(s);
    return text;
}

std::string JoinLines(std::string text) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) out += (out.empty() ? "" : ", ") + line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

int OpenErrorCode(int err) {
    switch (-err) {
    case EBUSY:
        return AE_ERROR_BUSY;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return AE_ERROR_DEVICE;
    case ENOMEM:
        return AE_ERROR_MEM;
    default:
        return AE_ERROR_DRIVER;
    }
}

class TAlsaCapture final : public TCaptureSource {
public:
    explicit TAlsaCapture(snd_pcm_t* pcm) : FPcm(pcm) {}
    ~TAlsaCapture() override { Release(); }

    int Configure(unsigned rate, unsigned channels, unsigned periodMs) override;
    std::size_t PeriodFrames() const override { return FPeriod; }
    std::size_t BufferFrames() const override { return FBuffer; }
    long Read(std::int16_t* buffer, std::size_t frames, int timeoutMs) override;
    void Halt() override {
        if (FPcm) snd_pcm_drop(FPcm);
    }
    void Release() override {
        if (FPcm) snd_pcm_close(FPcm);
        FPcm = nullptr;
        FReleased.store(true, std::memory_order_release);
    }
    bool Released() const override { return FReleased.load(std::memory_order_acquire); }

private:
    static constexpr int MaxPollFds = 16;
    // 1 when `frames` can be read, 0 when they did not come within timeoutMs, else an error.
    int WaitForFrames(std::size_t frames, int timeoutMs);

    snd_pcm_t* FPcm; // the reading thread's (the caller's while no capture runs)
    std::atomic<bool> FReleased{false};
    std::size_t FPeriod = 1024;
    std::size_t FBuffer = 0;
    unsigned FChannels = 2;
    unsigned FRate = 44100;
};

int TAlsaCapture::Configure(unsigned rate, unsigned channels, unsigned periodMs) {
    if (!FPcm) return AE_ERROR_DEVICE;
    snd_pcm_hw_params_t* hw = nullptr;
    snd_pcm_hw_params_alloca(&hw);
    if (snd_pcm_hw_params_any(FPcm, hw) < 0) return AE_ERROR_DRIVER;
    if (snd_pcm_hw_params_set_access(FPcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
        snd_pcm_hw_params_set_format(FPcm, hw, SND_PCM_FORMAT_S16_LE) < 0)
        return AE_ERROR_FORMAT;
    if (snd_pcm_hw_params_set_channels(FPcm, hw, channels) < 0) return AE_ERROR_FORMAT;
    if (snd_pcm_hw_params_set_rate(FPcm, hw, rate, 0) < 0) return AE_ERROR_FREQ;
    unsigned periodUs = periodMs * 1000, bufferUs = CaptureBufferMs(periodMs) * 1000;
    snd_pcm_hw_params_set_period_time_near(FPcm, hw, &periodUs, nullptr);
    snd_pcm_hw_params_set_buffer_time_near(FPcm, hw, &bufferUs, nullptr);
    if (snd_pcm_hw_params(FPcm, hw) < 0) return AE_ERROR_FORMAT;
    snd_pcm_uframes_t period = 0, buffer = 0;
    snd_pcm_hw_params_get_period_size(hw, &period, nullptr);
    snd_pcm_hw_params_get_buffer_size(hw, &buffer);
    FPeriod = period > 0 ? period : 1024;
    FBuffer = buffer;
    FChannels = channels;
    FRate = rate;
    return snd_pcm_prepare(FPcm) < 0 ? AE_ERROR_DRIVER : AE_OK;
}

int TAlsaCapture::WaitForFrames(std::size_t frames, int timeoutMs) {
    const snd_pcm_sframes_t avail = snd_pcm_avail_update(FPcm);
    if (avail < 0) return static_cast<int>(avail); // the read reports and recovers it
    if (static_cast<std::size_t>(avail) >= frames) return 1;
    pollfd fds[MaxPollFds];
    const int count = snd_pcm_poll_descriptors(FPcm, fds, MaxPollFds);
    if (count <= 0) return snd_pcm_wait(FPcm, timeoutMs);
    const int polled = ::poll(fds, static_cast<nfds_t>(count), timeoutMs);
    if (polled < 0) return errno == EINTR ? 0 : -errno;
    if (polled == 0) return 0;
    unsigned short revents = 0;
    if (snd_pcm_poll_descriptors_revents(FPcm, fds, static_cast<unsigned>(count), &revents) < 0) return -EIO;
    if (revents & (POLLERR | POLLNVAL)) {
        // As ALSA's own wait reports it, so that an overrun or a suspend is recovered.
        switch (snd_pcm_state(FPcm)) {
        case SND_PCM_STATE_XRUN:
            return -EPIPE;
        case SND_PCM_STATE_SUSPENDED:
            return -ESTRPIPE;
        case SND_PCM_STATE_DISCONNECTED:
            return -ENODEV;
        default:
            return -EIO;
        }
    }
    if (revents & POLLIN) return 1;
    // A sound server's plug-in keeps its descriptor readable until its stream delivers (about a
    // second after each start): polling it again would spin. The missing frames cannot come
    // sooner than the rate brings them, so the wait is that long.
    const std::size_t missing = frames - static_cast<std::size_t>(avail);
    const auto due = std::chrono::microseconds(missing * 1000000 / FRate);
    std::this_thread::sleep_for(
        std::min<std::chrono::microseconds>(due, std::chrono::milliseconds(timeoutMs)));
    return 0;
}

long TAlsaCapture::Read(std::int16_t* buffer, std::size_t frames, int timeoutMs) {
    if (!FPcm) return -AE_ERROR_DEVICE;
    const snd_pcm_state_t state = snd_pcm_state(FPcm);
    if (state == SND_PCM_STATE_SETUP) snd_pcm_prepare(FPcm);
    if (state != SND_PCM_STATE_RUNNING && snd_pcm_start(FPcm) < 0 && state == SND_PCM_STATE_DISCONNECTED)
        return -AE_ERROR_DEVICE;
    const int ready = WaitForFrames(frames, timeoutMs);
    if (ready == 0) return 0;
    snd_pcm_sframes_t got = ready < 0 ? ready : snd_pcm_readi(FPcm, buffer, frames);
    if (got == -EAGAIN) return 0;
    if (got < 0) {
        // Overruns and suspends are recovered; anything else ends the capture. A recovery that
        // "works" against a sound server that went away fails again at once: the caller paces
        // the next try and gives up when the failures go on.
        if (snd_pcm_recover(FPcm, static_cast<int>(got), 1) < 0) return -AE_ERROR_DEVICE;
        return -AE_ERROR_BUFLOST;
    }
    return static_cast<long>(got);
}

// Where a PCM of ALSA's hints belongs in the device list.
enum class TPcmKind { pkDefault, pkServer, pkOwn, pkSkip };

// The PCM's definition in the configuration: its type, and whether it takes arguments.
std::string PcmType(snd_config_t* top, const std::string& name, bool& takesArgs) {
    takesArgs = false;
    snd_config_t* pcms = nullptr;
    snd_config_t* def = nullptr;
    snd_config_t* node = nullptr;
    if (!top || snd_config_search(top, "pcm", &pcms) < 0 || snd_config_search(pcms, name.c_str(), &def) < 0)
        return {};
    takesArgs = snd_config_search(def, "@args", &node) >= 0;
    const char* type = nullptr;
    if (snd_config_search(def, "type", &node) < 0 || snd_config_get_string(node, &type) < 0 || !type)
        return {};
    return type;
}

TPcmKind ClassifyPcm(snd_config_t* top, const std::string& name) {
    if (name == "default") return TPcmKind::pkDefault;
    // Card-bound names (hw:CARD=..., dsnoop:CARD=...) come from the card walk, once per device.
    if (name.empty() || name == "null" || name.find(':') != std::string::npos) return TPcmKind::pkSkip;
    bool takesArgs = false;
    const std::string type = PcmType(top, name, takesArgs);
    // JACK's plug-in cannot be asked whether its server runs without starting one (and its
    // library tells standard error about it): a listing leaves it out.
    if (type == "jack") return TPcmKind::pkSkip;
    if (type == "pulse" || type == "pipewire") return TPcmKind::pkServer;
    // A definition with arguments is a plug-in wrapped around another device (rate converters,
    // channel mixers, encoders), not an input of its own.
    if (takesArgs || type == "null") return TPcmKind::pkSkip;
    return TPcmKind::pkOwn; // the user's own devices
}

// ALSA's library writes its errors to standard error (a sound server that is not running, for
// each probe of the list); every failure here reaches the caller as a code instead.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaOnce() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(QuietAlsaErrors); });
}

// The default device's description names an output ("Default ALSA Output (currently X)",
// "Playback/recording through the PulseAudio sound server"); in a list of inputs it is the
// default input, with the server it currently leads to when the description says so.
std::string DefaultInputName(const std::string& description) {
    std::string name = "Default input";
    const std::string mark = "(currently ";
    const std::size_t at = description.find(mark);
    const std::size_t end = at == std::string::npos ? at : description.find(')', at);
    if (end != std::string::npos && end > at + mark.size())
        name += " (" + description.substr(at + mark.size(), end - at - mark.size()) + ")";
    return name;
}

// ALSA opens the PCM: a sound server's plug-in connects to its server.
bool CanCapture(const std::string& name) {
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK) < 0) return false;
    snd_pcm_close(pcm);
    return true;
}

// A field of a PCM's definition as text: "" when it is not there, none when it is something else.
std::optional<std::string> TextField(snd_config_t* def, const char* key) {
    snd_config_t* node = nullptr;
    if (snd_config_search(def, key, &node) < 0) return std::string();
    const char* text = nullptr;
    if (snd_config_get_type(node) != SND_CONFIG_TYPE_STRING || snd_config_get_string(node, &text) < 0 ||
        !text)
        return std::nullopt;
    return std::string(text);
}

// The fields of a PulseAudio PCM, each as text ("" when not there) or none when it is something
// else; none for a PCM of another type. The PCM is looked up as ALSA opens it, on the
// configuration its opens use: hooks run (Debian's makes "default" the PulseAudio plug-in only
// when a PCM is first looked up, and only while the server runs), aliases followed, arguments and
// functions worked out. A plain look at the configuration saw Debian's "default" as an alias of a
// card until some earlier open had run the hook.
struct TPulseFields {
    std::optional<std::string> Server, Source;
};
std::optional<TPulseFields> PulseFields(const std::string& name) {
    snd_config_t* top = nullptr;
    if (snd_config_update_ref(&top) < 0) return std::nullopt;
    snd_config_t* def = nullptr;
    const int found = snd_config_search_definition(top, "pcm", name.c_str(), &def);
    snd_config_unref(top);
    if (found < 0) return std::nullopt;
    std::optional<TPulseFields> fields;
    if (TextField(def, "type") == "pulse")
        fields = TPulseFields{TextField(def, "server"), TextField(def, "device")};
    snd_config_delete(def);
    return fields;
}

// A sound server's PCM records only while its server runs. A PulseAudio server is asked first,
// with a deadline: a stopped one takes the plug-in's connection and never answers it. A PCM that
// is read from its server directly needs no more than the answer.
bool ServerRecords(const std::string& name) {
    if (const auto fields = PulseFields(name)) {
        const TServerAnswer answer = AskPulseServer(fields->Server.value_or(""), PulseAnswerTimeoutMs);
        if (answer == TServerAnswer::saSilent) return false;
        if (answer == TServerAnswer::saAnswers && fields->Server && fields->Source) return true;
    }
    return CanCapture(name);
}

// A PCM as ALSA's hints give it.
struct THint {
    std::string Name, Description, Direction;
};

// ALSA reads its hints from a configuration it loads afresh each time, whose hooks run each time:
// Debian's connects to the default PulseAudio server to see whether it runs, and a stopped server
// queues that connection and never takes it (up to its limit, after which no client gets in). So
// while that server is known not to answer, the last listing's hints stand in.
std::vector<THint> CaptureHints() {
    static std::mutex lock;
    static std::vector<THint> last;
    std::lock_guard guard(lock);
    if (!last.empty() && PulseServerStaysSilent("")) return last;
    std::vector<THint> hints;
    void** list = nullptr;
    if (snd_device_name_hint(-1, "pcm", &list) >= 0 && list) {
        for (void** h = list; *h; ++h)
            hints.push_back({HintText(*h, "NAME"), JoinLines(HintText(*h, "DESC")), HintText(*h, "IOID")});
        snd_device_name_free_hint(list);
    }
    last = hints;
    return hints;
}

// Every card's capture devices in card and device order, so that the numbers stay while
// nothing is plugged or unplugged; opened through plughw for the format conversions.
void AddCardCaptureDevices(std::vector<TAlsaDevice>& out) {
    snd_ctl_card_info_t* cardInfo = nullptr;
    snd_pcm_info_t* pcmInfo = nullptr;
    snd_ctl_card_info_alloca(&cardInfo);
    snd_pcm_info_alloca(&pcmInfo);
    std::set<std::string> names;
    for (int card = -1; snd_card_next(&card) >= 0 && card >= 0;) {
        snd_ctl_t* ctl = nullptr;
        if (snd_ctl_open(&ctl, ("hw:" + std::to_string(card)).c_str(), 0) < 0) continue;
        if (snd_ctl_card_info(ctl, cardInfo) < 0) {
            snd_ctl_close(ctl);
            continue;
        }
        const std::string id = snd_ctl_card_info_get_id(cardInfo);
        const std::string cardName = snd_ctl_card_info_get_name(cardInfo);
        for (int dev = -1; snd_ctl_pcm_next_device(ctl, &dev) >= 0 && dev >= 0;) {
            snd_pcm_info_set_device(pcmInfo, static_cast<unsigned>(dev));
            snd_pcm_info_set_subdevice(pcmInfo, 0);
            snd_pcm_info_set_stream(pcmInfo, SND_PCM_STREAM_CAPTURE);
            if (snd_ctl_pcm_info(ctl, pcmInfo) < 0) continue; // playback only
            TAlsaDevice d;
            d.Name = cardName + ", " + snd_pcm_info_get_name(pcmInfo);
            // Two cards of the same model are told apart by their ids.
            if (!names.insert(d.Name).second) d.Name += " (" + id + ")";
            d.Driver = "plughw:CARD=" + id + ",DEV=" + std::to_string(dev);
            out.push_back(std::move(d));
        }
        snd_ctl_close(ctl);
    }
}

} // namespace

std::vector<TAlsaDevice> ListAlsaCaptureDevices() {
    SilenceAlsaOnce();
    std::vector<TAlsaDevice> defaults, servers, cards, others;
    snd_config_t* top = nullptr;
    if (snd_config_update_ref(&top) < 0) top = nullptr;
    for (const THint& hint : CaptureHints()) {
        if (hint.Direction == "Output") continue;
        TAlsaDevice d;
        d.Driver = hint.Name;
        d.Name = hint.Description.empty() ? d.Driver : hint.Description;
        switch (ClassifyPcm(top, d.Driver)) {
        case TPcmKind::pkDefault:
            d.IsDefault = true;
            d.Name = DefaultInputName(d.Name);
            defaults.push_back(std::move(d));
            break;
        case TPcmKind::pkServer:
            if (ServerRecords(d.Driver)) servers.push_back(std::move(d));
            break;
        case TPcmKind::pkOwn:
            others.push_back(std::move(d));
            break;
        case TPcmKind::pkSkip:
            break;
        }
    }
    if (top) snd_config_unref(top);
    AddCardCaptureDevices(cards);
    std::vector<TAlsaDevice> devices = std::move(defaults);
    for (auto* group : {&servers, &cards, &others})
        for (auto& d : *group)
            devices.push_back(std::move(d));
    return devices;
}

std::optional<TPulsePcm> FindPulsePcm(const std::string& pcmName) {
    SilenceAlsaOnce();
    if (const auto fields = PulseFields(pcmName); fields && fields->Server && fields->Source)
        return TPulsePcm{*fields->Server, *fields->Source};
    return std::nullopt;
}

std::optional<std::string> PulsePcmServer(const std::string& pcmName) {
    SilenceAlsaOnce();
    if (const auto fields = PulseFields(pcmName)) return fields->Server.value_or("");
    return std::nullopt;
}

std::unique_ptr<TCaptureSource> OpenAlsaCapture(const std::string& pcmName, int* error) {
    SilenceAlsaOnce();
    snd_pcm_t* pcm = nullptr;
    const int rc = snd_pcm_open(&pcm, pcmName.c_str(), SND_PCM_STREAM_CAPTURE, 0);
    if (rc < 0) {
        if (error) *error = OpenErrorCode(rc);
        return nullptr;
    }
    if (error) *error = AE_OK;
    return std::make_unique<TAlsaCapture>(pcm);
}

} // namespace vd::audio
