/*
 * Builds the texts the console shows for its streams: error lines, cast causes, byte counts, state
 * names and grid rows. Error texts come from a fixed table of codes with language keys and English
 * defaults, looked up through the caller's language texts. StationErrorLine fits the full error
 * text into a log line's length by cutting the cause first and the code's text last.
 * StationRowTexts gathers place, mode, type, bitrate, listener counts, bytes sent and state into
 * the seven grid columns.
 */
#include "app/streams/StreamTexts.h"

#include "app/core/Log.h"
#include "app/core/StationStore.h"
#include "app/streams/StreamErrors.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Utf8.h"

namespace vd {

namespace {

// A table row: the numeric code, the key in the language's Error section and the default text used
// when the language gives none.
struct TErrorText {
    int Code;
    const char* Key;
    const char* Text;
};

const char kEllipsis[] = "\xE2\x80\xA6"; // "…"

// Searched linearly by code, and the first matching row wins; a code with no row gets no text.
const TErrorText kErrors[] = {
    {0, "OK", "All is OK"},
    {1, "MEMORY ", "Memory error"},
    {2, "FILEOPEN", "Can't open the stream"},
    {3, "DRIVER", "Can't find a free sound driver"},
    {4, "BUFLOST", "The sample buffer was lost"},
    {5, "HANDLE", "Invalid handle"},
    {6, "FORMAT", "Unsupported sample format"},
    {7, "POSITION", "Invalid position"},
    {8, "INIT", "AE_Init has not been successfully called"},
    {9, "START", "AE_Start has not been successfully called"},
    {14, "ALREADY", "Already initialized/paused/whatever"},
    {18, "NOCHAN", "Can't get a free channel"},
    {19, "ILLTYPE", "An illegal type was specified"},
    {20, "ILLPARAM:", "An illegal parameter was specified"},
    {21, "NO3D", "No 3D support"},
    {22, "NOEAX", "No EAX support"},
    {23, "DEVICE", "Illegal device number"},
    {24, "NOPLAY", "Not playing"},
    {25, "FREQ", "Illegal sample rate"},
    {27, "NOTFILE", "The stream is not a file stream"},
    {29, "NOHW", "No hardware voices available"},
    {31, "EMPTY", "The MOD music has no sequence data"},
    {32, "NONET", "No internet connection could be opened"},
    {33, "CREATE", "Couldn't create the file"},
    {34, "NOFX", "Effects are not enabled"},
    {37, "NOTAVAIL", "Requested data is not available"},
    {38, "DECODE", "The channel is a \"decoding channel\""},
    {39, "DX", "A sufficient DirectX version is not installed"},
    {40, "TIMEOUT", "Connection timed out"},
    {41, "FILEFORM", "Server down or unsupported file format"},
    {42, "SPEAKER", "Unavailable speaker"},
    {43, "VERSION", "Invalid audio engine version (used by add-ons)"},
    {44, "CODEC", "Codec is not available/supported"},
    {45, "ENDED", "The channel/file has ended"},
    {46, "BUSY", "The device is busy"},
    {-1, "UNKNOWN", "Some other mystery problem"},
    {seErrorInEncoder, "ErrorInEncoder", "Error in encoder"},
    // The first letter is the Cyrillic capital Es, kept as the text has always been (UTF-8 here).
    {seConnectionDied, "ConnectionDied", "\xD0\xA1onnection died"},
    {seCastTimeout, "CastTimeout", "Cast timed out"},
    {seQueueOutSpace, "QueueOutSpace", "Queue is out of space"},
    {seEncoderFreed, "EncoderFreed", "Encoder has been freed"},
    {seNoAacPlus, "NoAacPlus", "AAC+ needs the HE-AAC encoder enc_aacPlus, which is not installed"},
    {seNoLame, "NoLame", "MP3 needs the encoder lame, which is not installed"},
    {seNoOggenc, "NoOggenc", "OGG needs the encoder oggenc, which is not installed"},
    {seNoFfmpeg, "NoFfmpeg", "AAC needs the encoder ffmpeg (or enc_aacPlus), which is not installed"},
};

// ", attempt 4" from the second failed start in a row on; empty before.
String AttemptText(const TLanguageTexts& texts, std::uint32_t failures) {
    if (failures <= 1) return String();
    const String attempt = StreamMessageText(texts, "Attempt", "attempt %d");
    try {
        // The language's text is a format string taking one int: "attempt %d" with 4 failures
        // gives ", attempt 4"; if Format throws, the bare number gives ", 4".
        return ", " + Format(attempt, static_cast<int>(failures));
    } catch (...) {
        return ", " + std::to_string(failures); // a language file's text that does not format
    }
}

} // namespace

String StreamMessage(const TLanguageTexts& texts, const String& name, const String& defaultText) {
    return texts.GetText("MSG", name, defaultText);
}

String StreamMessageText(const TLanguageTexts& texts, const String& name, const String& defaultText) {
    // An empty message from the language counts as absent, whereas StreamMessage leaves the
    // default to GetText.
    const String text = texts.GetMessage(name);
    return text.empty() ? defaultText : text;
}

String ErrorCodeText(const TLanguageTexts& texts, int code) {
    String prefix = texts.GetConstant("Error", "");
    String text;
    for (const auto& e : kErrors) {
        if (e.Code != code) continue;
        text = texts.GetText("Error", e.Key, e.Text);
        break;
    }
    // With an empty Error constant, the text starts with a space: code 40 gives " 40. Connection
    // timed out".
    return prefix + " " + std::to_string(code) + ". " + text;
}

String StationErrorText(const TLanguageTexts& texts, int code, const String& cause, std::uint32_t failures) {
    // The cause is bracketed only when it is non-empty; the attempt suffix always comes last.
    return ErrorCodeText(texts, code) + (cause.empty() ? String() : " (" + cause + ")") +
           AttemptText(texts, failures);
}

String StationErrorLine(const TLanguageTexts& texts, int code, const String& cause, std::uint32_t failures) {
    const std::size_t limit = TLog::MaxTextLength;
    const String line = StationErrorText(texts, code, cause, failures);
    if (Utf8Length(line) <= limit) return line;
    const String head = ErrorCodeText(texts, code), count = AttemptText(texts, failures);
    const std::size_t fixed = Utf8Length(head) + Utf8Length(count);
    // " (", at least one character of the cause, "…)"
    if (!cause.empty() && fixed + 5 <= limit)
        return head + " (" + Utf8Left(cause, limit - fixed - 4) + kEllipsis + ")" + count;
    // A code's text too long for a line of its own (a language file's): the count still shows.
    const std::size_t countLength = Utf8Length(count);
    // When not even the count and the ellipsis fit, the whole line is simply cut at the limit.
    if (countLength + 1 >= limit) return Utf8Left(line, limit);
    // Otherwise the code's text is cut so that it, the one-character ellipsis and the count make
    // exactly limit characters.
    return Utf8Left(head, limit - countLength - 1) + kEllipsis + count;
}

String StationCastCause(const TStationConfig& c, const String& cause) {
    if (c.Mode != smIcecast || !c.ID.empty()) return cause;
    // The address without a mount is a Shoutcast 1 server's, whose sources use the next port.
    const String where = c.URL + ":" + std::to_string(c.Port + 1);
    const String tried = "no mount, so Shoutcast 1 on " + where;
    // When the cause already starts with host:port, that prefix is dropped so the address is not
    // repeated, and the rest is joined by a colon unless it begins with one. For port 8000, the
    // cause "host:8001: refused" becomes "no mount, so Shoutcast 1 on host:8001: refused".
    if (cause.rfind(where, 0) == 0) {
        const String rest = cause.substr(where.size());
        return tried + (rest.empty() || rest[0] == ':' ? rest : ":" + rest);
    }
    // Any other cause follows ": ", and an empty cause leaves only the address.
    return cause.empty() ? tried : tried + ": " + cause;
}

String BytesSentText(std::uint64_t bytes) {
    static const char* const kUnits[] = {"b", "kB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    double value = static_cast<double>(bytes);
    int divisions = 0;
    // The loop divides while the value is above 1024, at most 8 times, so YB is the largest unit;
    // exactly 1024 bytes stays " 1024 b".
    while (value > 1024 && divisions < 8) {
        value /= 1024;
        ++divisions;
    }
    // Bytes and kB show no decimals, while larger units show two: 3.5 after two divisions reads "
    // 3.50 MB".
    return divisions <= 1 ? Format("%5.0f %s", value, String(kUnits[divisions]))
                          : Format("%5.2f %s", value, String(kUnits[divisions]));
}

String StateText(const TLanguageTexts& texts, TStationState state) {
    switch (state) {
    case ssStop:
        return StreamMessageText(texts, "Stop", "Stop");
    case ssConnect:
        return StreamMessageText(texts, "Connect", "Connect");
    case ssDelay:
        return StreamMessageText(texts, "Delay", "Delay");
    case ssOnline:
        return StreamMessageText(texts, "Online", "Online");
    }
    // Reached only for a value outside the four states, and gives an empty text.
    return String();
}

String StationPlaceText(const TLanguageTexts& texts, const TStationRecord& station) {
    // One copy of the configuration serves both the mode test and the port.
    const TStationConfig c = station.Config();
    return c.Mode == smDirect
               ? StreamMessage(texts, "Directly", "Directly on port") + " " + std::to_string(c.Port)
               : StationServerAddress(station);
}

std::array<String, 7> StationRowTexts(const TLanguageTexts& texts, const TStationRecord& station) {
    static const char* const kModes[] = {"SC1", "SC2", "Ice", "DIR"};
    static const char* const kTypes[] = {"MP3", "OGG", "AAC", "AAC+"};
    TStationConfig c = station.Config();
    std::array<String, 7> row;
    row[0] = StationPlaceText(texts, station);
    // A Mode or Type outside 0..3 gives an empty column instead of an index into the tables.
    row[1] = c.Mode >= 0 && c.Mode <= 3 ? kModes[c.Mode] : "";
    row[2] = c.Type >= 0 && c.Type <= 3 ? kTypes[c.Type] : "";
    // One channel adds "(M)": bitrate 128 in mono reads "128(M)".
    row[3] = std::to_string(c.Bitrate) + (c.Channels == 1 ? "(M)" : "");
    row[4] =
        std::to_string(station.Listeners.load()) + " (" + std::to_string(station.MaxListeners.load()) + ")";
    row[5] = BytesSentText(station.BytesSent.load());
    row[6] = StateText(texts, station.State.load());
    return row;
}

} // namespace vd
