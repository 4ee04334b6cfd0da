/*
 * Implements each key method as a single call to Pass, which takes the read and write halves of
 * that key's codec. Whether a write target was given at construction decides which half runs. The
 * writer's constructor erases the section first, so a save leaves exactly the keys its pass
 * writes.
 */
#include "skin/store/SkinRecordIo.h"

#include "skin/store/SkinCodecs.h"
#include "skin/store/SkinIni.h"

namespace vd {

template <class T, class Read, class Write>
void TskIniExchange::Pass(const char* key, T& v, Read read, Write write) {
    // On a read the member is always overwritten with the read result, so no earlier value
    // survives a load, and a missing key yields the codec's default.
    if (FWrite)
        write(*FWrite, FSection, key, v);
    else
        v = read(*FRead, FSection, key);
}

TskIniWriter::TskIniWriter(TskMemIniFile& ini, std::string_view section) : TskIniExchange(ini, section) {
    // This runs before any Exchange writes, so keys that a record no longer exchanges drop out of
    // the section.
    ini.EraseSection(section);
}

void TskIniExchange::Int(const char* key, int& v, int def) {
    Pass(
        key, v,
        [def](const TskMemIniFile& ini, std::string_view s, std::string_view k) {
            // Falls back to def when the key is absent, which is how VD_KEYS_OR defaults reach the
            // record.
            return ini.ReadInteger(s, k, def);
        },
        [](TskMemIniFile& ini, std::string_view s, std::string_view k, int x) { ini.WriteInteger(s, k, x); });
}
void TskIniExchange::Str(const char* key, String& v, const char* def) {
    Pass(
        key, v,
        [def](const TskMemIniFile& ini, std::string_view s, std::string_view k) {
            return ini.ReadString(s, k, def);
        },
        [](TskMemIniFile& ini, std::string_view s, std::string_view k, const String& x) {
            ini.WriteString(s, k, x);
        });
}
void TskIniExchange::Bool(const char* key, bool& v) {
    // The codec functions take no default argument, so the value a missing key gives is fixed
    // inside each codec.
    Pass(key, v, ReadSkinBool, WriteSkinBool);
}
void TskIniExchange::Rect(const char* key, TRect& v) {
    Pass(key, v, ReadSkinRect, WriteSkinRect);
}
void TskIniExchange::Point(const char* key, TPoint& v) {
    Pass(key, v, ReadSkinPoint, WriteSkinPoint);
}
void TskIniExchange::Style(const char* key, TskFontStyles& v) {
    Pass(key, v, ReadFontStyle, WriteFontStyle);
}
void TskIniExchange::Align(const char* key, TskAlignment& v) {
    Pass(key, v, ReadAlignment, WriteAlignment);
}
void TskIniExchange::Morph(const char* key, TskMorphKind& v) {
    Pass(key, v, ReadMorphKind, WriteMorphKind);
}
void TskIniExchange::Command(const char* key, TskStdCommand& v) {
    Pass(key, v, ReadStdCommand, WriteStdCommand);
}

} // namespace vd
