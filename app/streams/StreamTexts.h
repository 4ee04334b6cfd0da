#pragma once
// Texts the console shows for its streams: error texts, byte counts, state names, grid rows,
// and the language lookups they go through. Each takes the one snapshot of the language's texts
// its caller read (empty texts give the defaults), so that any thread may compose them.
#include <array>
#include <cstdint>

#include "app/core/LanguageTexts.h"
#include "app/core/StationRecord.h"
#include "platform/rtl/String.h"

namespace vd {

// A language text of section "MSG", or the default when the texts have none.
String StreamMessage(const TLanguageTexts& texts, const String& name, const String& defaultText);
// A language message (MSG.name formatted: "%%" becomes "%"), or the default when it is empty.
String StreamMessageText(const TLanguageTexts& texts, const String& name, const String& defaultText);

// "<Error constant> <code>. <text>"; codes outside the table give an empty text after ". ".
String ErrorCodeText(const TLanguageTexts& texts, int code);
// The log line of a failed start: the code's text, then its cause in brackets when one is known,
// then the number of failed starts in a row from the second on ("attempt 4").
String StationErrorText(const TLanguageTexts& texts, int code, const String& cause, std::uint32_t failures);
// The same as the log shows it, in its 128 characters: a longer line keeps its code's text and its
// attempt count whole and shortens the cause inside its brackets ("…").
String StationErrorLine(const TLanguageTexts& texts, int code, const String& cause, std::uint32_t failures);
// The cause of a failed cast as the stream's lines say it. An Icecast stream without a mount goes
// as a Shoutcast 1 source to the port after the server's, and its cause says so ("no mount, so
// Shoutcast 1 on host:8001: Connection refused"); any other stream's is the cast's own.
String StationCastCause(const TStationConfig& c, const String& cause);
// The byte count scaled by 1024 with its unit: "%5.0f %s" up to kB, "%5.2f %s" from MB on.
String BytesSentText(std::uint64_t bytes);
String StateText(const TLanguageTexts& texts, TStationState state);
// Where a stream goes, as the grid's first column shows it: the server's address with the mount
// or ID, or "Directly on port N".
String StationPlaceText(const TLanguageTexts& texts, const TStationRecord& station);
// The seven columns of a stream's grid row.
std::array<String, 7> StationRowTexts(const TLanguageTexts& texts, const TStationRecord& station);

} // namespace vd
