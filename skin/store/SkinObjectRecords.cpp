/*
 * Describes, key by key, how each kind of window-frame piece is read from and written to its own
 * INI section, and maps SKINOBJECTS kind words to record classes. Each Exchange first runs its
 * base class's Exchange, so the shared keys come first and the kind's own keys follow. A writer
 * erases the section beforehand, so the order of the calls is also the order of keys in a saved
 * section. Two helpers cover the animation and restore keys that several kinds repeat.
 */
#include "skin/store/SkinObjectRecords.h"

#include "skin/store/SkinIni.h"
#include "skin/store/SkinRecordFactory.h"
#include "skin/store/SkinRecordKeys.h"

namespace vd {

namespace {

// The read defaults 0 and 25 equal the member initialisers, so a record that was never loaded
// already matches one loaded from a section without these keys.
void Animation(TskIniExchange& io, TRect& rect, int& count, int& interval, bool& inactive) {
    io.Rect("animateskinrect", rect);
    io.Int("framecount", count, 0);
    io.Int("animateinterval", interval, 25);
    io.Bool("inactiveanimation", inactive);
}

void Restore(TskIniExchange& io, TRect& r, TRect& active, TRect& down, TRect& inactive) {
    io.Rect("restorerect", r);
    io.Rect("restoreactiverect", active);
    io.Rect("restoredownrect", down);
    io.Rect("restoreinactiverect", inactive);
}

} // namespace

// Every kind except the user object runs this first; hint defaults to the empty string and
// activepictureindex to -1 when the section lacks them.
void TskDataSkinObject::Exchange(TskIniExchange& io) {
    VD_KEYS_OR(io.Str, "", hint);
    VD_KEYS_OR(io.Int, -1, activepictureindex);
    VD_KEYS(io.Bool, skinrectinapicture);
    VD_KEYS(io.Rect, skinrect, activeskinrect, inactiveskinrect);
    VD_KEYS(io.Bool, morphing);
    VD_KEYS(io.Morph, morphkind);
}

void TskDataSkinMenuItem::Exchange(TskIniExchange& io) {
    // Runs the base keys first, so in a saved section the shared keys come before the menu-item
    // keys.
    TskDataSkinObject::Exchange(io);
    VD_KEYS_OR(io.Int, 0, itemleftoffset, itemrightoffset);
    VD_KEYS(io.Rect, dividerrect);
    VD_KEYS_OR(io.Int, 0, dividerleftoffset, dividerrightoffset);
    VD_KEYS(io.Rect, textrect, imagerect);
    // Uses the record's TskSkinFontKeys base, so a section without font keys gives the name
    // "Arial" and height 14.
    io.Font(*this);
    VD_KEYS(io.Color, activefontcolor, unenabledfontcolor);
    VD_KEYS(io.Bool, stretcheffect, inactivestretcheffect, dividerstretcheffect);
    Animation(io, animateskinrect, framecount, animateinterval, inactiveanimation);
    VD_KEYS(io.Bool, useimagecolor);
    VD_KEYS(io.Color, imagecolor, activeimagecolor);
}

void TskDataSkinMainMenuItem::Exchange(TskIniExchange& io) {
    TskDataSkinObject::Exchange(io);
    VD_KEYS_OR(io.Int, 0, itemleftoffset, itemrightoffset);
    VD_KEYS(io.Rect, downrect, textrect);
    io.Font(*this);
    VD_KEYS(io.Color, activefontcolor, downfontcolor);
    // The key is spelled with a capital C, unlike the member, so it is written out by hand instead
    // of going through VD_KEYS, which would use the member's own spelling.
    io.Color("unenabledfontColor", unenabledfontcolor);
    VD_KEYS(io.Bool, stretcheffect);
    Animation(io, animateskinrect, framecount, animateinterval, inactiveanimation);
}

void TskDataSkinButton::Exchange(TskIniExchange& io) {
    // Chaining to the base means that a standard button, which runs this first, holds the base
    // keys, then downrect and disableskinrsect, then its own keys.
    TskDataSkinObject::Exchange(io);
    VD_KEYS(io.Rect, downrect, disableskinrsect);
}

void TskDataSkinStdButton::Exchange(TskIniExchange& io) {
    TskDataSkinButton::Exchange(io);
    VD_KEYS(io.Command, command);
    Restore(io, restorerect, restoreactiverect, restoredownrect, restoreinactiverect);
}

void TskDataSkinAnimate::Exchange(TskIniExchange& io) {
    TskDataSkinObject::Exchange(io);
    // The defaults 1 and 50 match the member initialisers in the header.
    VD_KEYS_OR(io.Int, 1, countframes);
    VD_KEYS(io.Bool, cycle, buttonstyle);
    VD_KEYS_OR(io.Int, 50, timerinterval);
    VD_KEYS(io.Command, command);
    VD_KEYS(io.Rect, downskinrect);
    Restore(io, restorerect, restoreactiverect, restoredownrect, restoreinactiverect);
}

void TskDataSkinCaption::Exchange(TskIniExchange& io) {
    TskDataSkinObject::Exchange(io);
    VD_KEYS(io.Rect, textrect);
    io.Font(*this);
    VD_KEYS(io.Color, activefontcolor);
    VD_KEYS(io.Align, alignment);
    VD_KEYS(io.Bool, light);
    VD_KEYS(io.Color, lightcolor, activelightcolor);
    VD_KEYS(io.Bool, shadow);
    VD_KEYS(io.Color, shadowcolor, activeshadowcolor);
    VD_KEYS(io.Rect, framerect, activeframerect, frametextrect);
    VD_KEYS_OR(io.Int, 0, frameleftoffset, framerightoffset);
    VD_KEYS(io.Bool, stretcheffect);
    Animation(io, animateskinrect, framecount, animateinterval, inactiveanimation);
    VD_KEYS(io.Bool, fullframe);
}

// Does not run the base Exchange, so a load leaves hint, morphing and the other base members at
// their initial values, and a save writes skinrect alone into the emptied section.
void TskDataUserObject::Exchange(TskIniExchange& io) {
    VD_KEYS(io.Rect, skinrect);
}

namespace {

// A pointer to the factory that makes a T and returns it as the base record type; each table entry
// below pairs a kind word with one of these.
template <class T> constexpr auto MakeObject = MakeRecord<TskDataSkinObject, T>;

// CreateRecord scans this table in order and takes the first exact match. "mainmenubaritem" and
// "mainmenubarbutton" make classes that add no keys, so they read the same keys as the main-menu
// item and the standard button.
constexpr TskRecordKind<TskDataSkinObject> kObjectKinds[] = {
    {"menuitem", MakeObject<TskDataSkinMenuItem>},
    {"mainmenubaritem", MakeObject<TskDataSkinMainMenuBarItem>},
    {"stdbutton", MakeObject<TskDataSkinStdButton>},
    {"mainmenubarbutton", MakeObject<TskDataSkinMainMenuBarButton>},
    {"button", MakeObject<TskDataSkinButton>},
    {"caption", MakeObject<TskDataSkinCaption>},
    {"animate", MakeObject<TskDataSkinAnimate>},
    {"userobject", MakeObject<TskDataUserObject>},
};

} // namespace

// Returns null for an unknown or wrongly cased word; on success the caller owns the record, whose
// section is Name.
std::unique_ptr<TskDataSkinObject> CreateObjectRecord(std::string_view kind, const String& name) {
    return CreateRecord(kObjectKinds, kind, name);
}

} // namespace vd
