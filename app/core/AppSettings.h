#pragma once
// The program-wide settings record, filled from the settings file at start-up. Its one copy of
// the run is the console settings' (ConsoleSettings.h).
#include "platform/rtl/String.h"

#include <cstdint>

namespace vd {

struct TAppSettings {
    // [Setting]
    String Language = "English"; // language file name without the program prefix, at most 64
    std::int32_t Device = 0;
    String DeviceName;
    bool WaitMode = false; // open the device by name (and wait while it is missing)
    std::int32_t Sample = 44100;
    bool ToTray = false;
    String InfoName;
    String InfoDesc;
    String InfoURL;
    String InfoGenre;
    String InfoAIM;
    String InfoIRC;
    String InfoICQ;
    bool InfoUTF8 = false;
    std::int32_t TitleMode = 0; // 0 title file, 1 title port
    String TitleFile;
    std::int32_t TitlePort = 7999;
    bool TitleIPOnly = false;
    String TitleIP = "127.0.0.1";
    String TitlePass; // plain in memory, scrambled in the file
    bool TitleAsString = false;
    // [Plugins]
    String Path; // plug-in folder, no trailing '/'
    // [Setting]
    std::int32_t PosX = 0;
    std::int32_t PosY = 0;
    std::int32_t PosW = 510;
    std::int32_t PosH = 420;
    std::int32_t TimeError = 30;   // seconds
    std::int32_t TimeRestore = 30; // seconds
    // [E-mail]
    bool EMail = false;
    bool Auth = false;
    String SendTo;
    String Host;
    String From;
    String User;
    String Password; // plain in memory, scrambled in the file
    std::int16_t Port = 25;
    bool SSL = false;
    // [Setting]
    bool TextUTF8 = false;

    friend bool operator==(const TAppSettings&, const TAppSettings&) = default;
};

} // namespace vd
