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

// Where a PCM of the PulseAudio plug-in's type records from: its server and source ("" for
// the defaults), each plain text or an argument whose default is plain text. None for any other
// PCM, and for one whose fields ALSA would have to work out (functions, an argument without a
// plain default): ALSA opens those itself.
struct TPulsePcm {
    std::string Server;
    std::string Source;
};
std::optional<TPulsePcm> FindPulsePcm(const std::string& pcmName);
// The server a PCM of the PulseAudio plug-in's type connects to: its server field when that is
// plain text, else "" (the default server, the usual choice). None for any other PCM.
std::optional<std::string> PulsePcmServer(const std::string& pcmName);

// Opens the PCM for capture; null with an AudioError code in *error when it cannot.
std::unique_ptr<TCaptureSource> OpenAlsaCapture(const std::string& pcmName, int* error);

} // namespace vd::audio
