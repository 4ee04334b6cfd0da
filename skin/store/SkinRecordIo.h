#pragma once
// One pass over a record's keys, either reading them from a skin INI or writing them back. Each
// key kind is one method naming its codec once; the pass's direction picks its read or write half.
#include "platform/rtl/String.h"
#include "skin/store/Forward.h"
#include "skin/store/SkinFontKeys.h"
#include "skin/store/SkinTypes.h"

#include <string_view>

namespace vd {

class TskIniExchange {
public:
    bool Writing() const { return FWrite != nullptr; }

    void Int(const char* key, int& v, int def);
    void Color(const char* key, TskColor& v, TskColor def = 0) { Int(key, v, def); }
    void Bool(const char* key, bool& v);
    void Rect(const char* key, TRect& v);
    void Point(const char* key, TPoint& v);
    void Str(const char* key, String& v, const char* def);
    void Style(const char* key, TskFontStyles& v);
    void Align(const char* key, TskAlignment& v);
    void Morph(const char* key, TskMorphKind& v);
    void Command(const char* key, TskStdCommand& v);

    // The four corner points and the four stretch flags of a framed picture.
    void Corners(TPoint& leftTop, TPoint& rightTop, TPoint& leftBottom, TPoint& rightBottom) {
        Point("lefttoppoint", leftTop);
        Point("righttoppoint", rightTop);
        Point("leftbottompoint", leftBottom);
        Point("rightbottompoint", rightBottom);
    }
    void Stretches(bool& left, bool& top, bool& right, bool& bottom) {
        Bool("leftstretch", left);
        Bool("topstretch", top);
        Bool("rightstretch", right);
        Bool("bottomstretch", bottom);
    }

    // The caption-font block that most kinds share: name "Arial", height 14, style, colour.
    void Font(String& name, int& height, TskFontStyles& style, TskColor& color) {
        Str("fontname", name, "Arial");
        Int("fontheight", height, 14);
        Style("fontstyle", style);
        Color("fontcolor", color);
    }
    void Font(TskSkinFontKeys& f) { Font(f.fontname, f.fontheight, f.fontstyle, f.fontcolor); }

protected:
    TskIniExchange(const TskMemIniFile& ini, std::string_view section) : FRead(&ini), FSection(section) {}
    TskIniExchange(TskMemIniFile& ini, std::string_view section)
        : FRead(&ini), FWrite(&ini), FSection(section) {}

private:
    // One key: V read with Read, or written with Write.
    template <class T, class Read, class Write> void Pass(const char* key, T& v, Read read, Write write);

    const TskMemIniFile* FRead;
    TskMemIniFile* FWrite = nullptr;
    String FSection;
};

class TskIniReader final : public TskIniExchange {
public:
    TskIniReader(const TskMemIniFile& ini, std::string_view section) : TskIniExchange(ini, section) {}
};

class TskIniWriter final : public TskIniExchange {
public:
    // Writing replaces the section: its old keys go first.
    TskIniWriter(TskMemIniFile& ini, std::string_view section);
};

} // namespace vd
