#include "platform/audio/cast/CastText.h"

#include "platform/audio/cast/Latin1StandIns.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace vd::audio {

TTextSet StreamTextSet(const std::string& contentType, bool utf8) {
    if (utf8) return TTextSet::Utf8;
    // "audio/ogg", "application/ogg", "video/ogg"; parameters after ';' do not matter.
    const std::string type = LowerCase(contentType.substr(0, contentType.find(';')));
    // "application/ogg; codecs=x" is cut to "application/ogg" and matches; "audio/mpeg" gives
    // Latin1.
    return type.find("/ogg") != std::string::npos ? TTextSet::Utf8 : TTextSet::Latin1;
}

std::string AsUtf8(const std::string& text) {
    return IsValidUtf8(text) ? text : Latin1ToUtf8(text);
}

std::string TextInSet(const std::string& text, TTextSet set) {
    const std::string utf8 = AsUtf8(text);
    return set == TTextSet::Utf8 ? utf8 : Utf8ToLatin1(Utf8WithLatin1StandIns(utf8));
}

std::string Utf8CarriedBy(const std::string& text, TTextSet set) {
    const std::string utf8 = AsUtf8(text);
    return set == TTextSet::Utf8 ? utf8 : Utf8WithLatin1StandIns(utf8);
}

} // namespace vd::audio
