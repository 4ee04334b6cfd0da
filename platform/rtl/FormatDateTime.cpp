/*
 * Builds the text for a format string by walking it in runs of one repeated character and writing
 * each field of a date and time decoded once in the constructor. A run of letters picks a field,
 * and its length picks the width or the name form. The letters "t", "c", "ddddd" and "dddddd"
 * expand the settings' own formats by calling Append again one level deeper. Quoted text and
 * unknown characters are copied unchanged. An empty format behaves as "c".
 */
#include "platform/rtl/DateUtils.h"

#include "platform/rtl/SysUtils.h"

namespace vd {
namespace {

constexpr const char* ShortDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* LongDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
constexpr const char* ShortMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* LongMonthNames[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};

char UpLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

class TDateFormatter {
public:
    TDateFormatter(TDateTime dt, const TFormatSettings& fs) : FDateTime(dt), FSettings(fs) {
        DecodeDate(dt, FYear, FMonth, FDay);
        DecodeTime(dt, FHour, FMin, FSec, FMSec);
    }

    void Append(std::string_view fmt, int level) {
        // A settings format that names "c" or "t" again would recurse forever; with this cap,
        // output for such nesting stops at the third level.
        if (level > 2) return; // "c" and "ddddd" nest at most twice
        char lastToken = ' ';
        std::size_t i = 0;
        while (i < fmt.size()) {
            const char starter = fmt[i];
            char token = UpLetter(starter);
            if (token >= 'A' && token <= 'Z') {
                // Only letters update lastToken, so in "hh:mm" the colon does not break the link
                // and "mm" is read as minutes; "mm" with no hour letter before it is read as the
                // month.
                if (token == 'M' && lastToken == 'H') token = 'N';
                lastToken = token;
            }
            // A run is case-sensitive: "Mm" is two runs of one, since the comparison uses starter
            // and not the upper-cased token.
            std::size_t count = 1;
            while (i + count < fmt.size() && fmt[i + count] == starter)
                ++count;
            switch (token) {
            case 'Y':
                // "yy" gives the last two digits (2024 gives "24"); three or more letters give the
                // full year padded to four digits.
                Number(count <= 2 ? FYear % 100 : FYear, count <= 2 ? 2 : 4);
                break;
            case 'M':
                if (count <= 2)
                    Number(FMonth, count);
                else
                    FOut += count == 3 ? ShortMonthNames[FMonth - 1] : LongMonthNames[FMonth - 1];
                break;
            case 'D':
                Day(count, level);
                break;
            case 'H':
                // The 12-hour form maps 0 to 12 and 13 to 1; runs longer than two still pad to two
                // digits.
                Number(TwelveHour(fmt.substr(i)) ? (FHour % 12 == 0 ? 12 : FHour % 12) : FHour,
                       count > 2 ? 2 : count);
                break;
            case 'N':
                Number(FMin, count > 2 ? 2 : count);
                break;
            case 'S':
                Number(FSec, count > 2 ? 2 : count);
                break;
            case 'Z':
                // "z" and "zz" print milliseconds without padding; "zzz" or longer pads to three
                // digits, so 7 gives "007".
                Number(FMSec, count <= 2 ? 1 : 3);
                break;
            case 'T':
                Append(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, level + 1);
                break;
            case 'C':
                Append(FSettings.ShortDateFormat, level + 1);
                // The time part is added only when the value is not exactly midnight.
                if (FHour || FMin || FSec || FMSec) {
                    FOut += ' ';
                    Append(FSettings.LongTimeFormat, level + 1);
                }
                break;
            case 'A':
                // The marker's length replaces count, so the next step moves past "am/pm" as a
                // whole and not only past the run of 'a'.
                count = AmPm(fmt.substr(i));
                break;
            case '/':
                FOut.append(count, FSettings.DateSeparator);
                break;
            case ':':
                FOut.append(count, FSettings.TimeSeparator);
                break;
            case '\'':
            case '"': {
                // An unterminated quote takes the rest of the format as literal text. count
                // includes both quote characters, so the closing quote is not read again.
                const std::size_t end = fmt.find(starter, i + 1);
                const std::size_t stop = end == std::string_view::npos ? fmt.size() : end;
                FOut.append(fmt.substr(i + 1, stop - i - 1));
                count = (end == std::string_view::npos ? fmt.size() : end + 1) - i;
                break;
            }
            default:
                // Any character that is not a format letter is copied as many times as it repeats.
                FOut.append(count, starter);
                break;
            }
            i += count;
        }
    }

    String Result() const { return FOut; }

private:
    TDateTime FDateTime;
    // A reference, so the settings must outlive the formatter; FormatDateTime keeps them alive for
    // the whole call.
    const TFormatSettings& FSettings;
    String FOut;
    int FYear = 0, FMonth = 0, FDay = 0, FHour = 0, FMin = 0, FSec = 0, FMSec = 0;

    // Only pads and never truncates: Number(7, 2) gives "07", and Number(123, 2) gives "123".
    void Number(int value, std::size_t digits) {
        String s = std::to_string(value);
        if (s.size() < digits) s.insert(0, digits - s.size(), '0');
        FOut += s;
    }

    void Day(std::size_t count, int level) {
        // Subtracting one from DayOfWeek gives the index into the name arrays, which start at
        // Sunday.
        const int dow = DayOfWeek(FDateTime) - 1;
        switch (count) {
        case 1:
        case 2:
            Number(FDay, count);
            break;
        case 3:
            FOut += ShortDayNames[dow];
            break;
        case 4:
            FOut += LongDayNames[dow];
            break;
        case 5:
            // "ddddd" expands the short date format, and six or more letters expand the long date
            // format.
            Append(FSettings.ShortDateFormat, level + 1);
            break;
        default:
            Append(FSettings.LongDateFormat, level + 1);
            break;
        }
    }

    // An am/pm marker anywhere after the hour (outside quotes) makes the hour 12-hour.
    static bool TwelveHour(std::string_view rest) {
        // Holds the quote character that is open, so an "am/pm" inside quoted text does not turn
        // the hour into 12-hour form.
        char quote = 0;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (quote) {
                if (rest[i] == quote) quote = 0;
            } else if (rest[i] == '\'' || rest[i] == '"') {
                quote = rest[i];
            } else if (UpLetter(rest[i]) == 'A' &&
                       (StartsText("am/pm", rest.substr(i)) || StartsText("a/p", rest.substr(i)) ||
                        StartsText("ampm", rest.substr(i)))) {
                return true;
            }
        }
        return false;
    }

    // Writes the marker that starts rest; returns the bytes it used.
    std::size_t AmPm(std::string_view rest) {
        const bool pm = FHour >= 12;
        if (StartsText("am/pm", rest)) {
            // Takes "am" from offset 0 or "pm" from offset 3 of the format itself, so the letter
            // case written in the format is kept; "AM/PM" in the afternoon gives "PM".
            FOut.append(rest.substr(pm ? 3 : 0, 2));
            return 5;
        }
        if (StartsText("a/p", rest)) {
            FOut += rest[pm ? 2 : 0];
            return 3;
        }
        if (StartsText("ampm", rest)) {
            FOut += pm ? FSettings.TimePMString : FSettings.TimeAMString;
            return 4;
        }
        // An 'a' that starts no marker is copied as literal text.
        FOut += rest[0];
        return 1;
    }
};

} // namespace

String FormatDateTime(std::string_view format, TDateTime dt, const TFormatSettings& settings) {
    TDateFormatter f(dt, settings);
    f.Append(format.empty() ? std::string_view("c") : format, 0);
    return f.Result();
}

String FormatDateTime(std::string_view format, TDateTime dt) {
    return FormatDateTime(format, dt, DefaultFormatSettings());
}

} // namespace vd
