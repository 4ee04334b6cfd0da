#pragma once
// ALSA: the list of capture PCMs and a capture source on one of them. Only this folder sees
// the ALSA headers.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vd::audio {

class TCaptureSource;

struct TAlsaDevice {
    std::string Name;   // the device's description as ALSA's hints give it, lines joined by ", "
    std::string Driver; // the PCM name to open ("default", "pulse", "hw:CARD=PCH,DEV=0", ...)
    bool IsDefault = false;
};

// What can capture: the default device first (named "Default input", with the server it
// leads to when ALSA says so), then the running sound servers, every card's capture devices
// (card and device order), then the user's own PCMs. Plug-ins that wrap another device (rate
// converters, channel mixers), playback-only devices and JACK (whose plug-in would start or
// probe its server) are left out, and so is a PulseAudio server that does not answer within its
// deadline (stopped). Nothing is written to standard error.
std::vector<TAlsaDevice> ListAlsaCaptureDevices();

// Where a PCM of the PulseAudio plug-in's type records from: its server and source ("" for the
// defaults). The PCM is resolved as ALSA's open resolves it (the configuration's hooks run,
// aliases followed, arguments and functions worked out), whatever was opened before. None for
// any other PCM, and for one whose fields are not text: ALSA opens those itself.
struct TPulsePcm {
    std::string Server;
    std::string Source;
};
std::optional<TPulsePcm> FindPulsePcm(const std::string& pcmName);
// The server a PCM of the PulseAudio plug-in's type connects to, resolved the same way: its
// server field when that is text, else "" (the default server). None for any other PCM.
std::optional<std::string> PulsePcmServer(const std::string& pcmName);

// Opens the PCM for capture; null with an AudioError code in *error when it cannot.
std::unique_ptr<TCaptureSource> OpenAlsaCapture(const std::string& pcmName, int* error);

} // namespace vd::audio
