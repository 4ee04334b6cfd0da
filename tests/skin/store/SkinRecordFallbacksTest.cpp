/*
 * Checks the rectangle fallbacks that control records apply in Resolved(). Each case loads a
 * one-section ini into a record made by CreateControlRecord. It then reads one rectangle member
 * from what Resolved() returns and compares it with the expected one. Case holds a pointer to a
 * ResolvedKey instantiation, which casts the record to its own class and applies a member pointer.
 * This lets one table mix record classes and keys.
 */
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinIni.h"

#include <gtest/gtest.h>

#include <string>

namespace vd {
namespace {

// One fallback of a record's Resolved(): the section as the skin gives it, the rectangle that
// Resolved() returns for the key under test, and the rectangle expected there.
struct Case {
    const char* Kind;
    const char* Section;
    // Set per case to a ResolvedKey instantiation, so the cast and the member read match the
    // record's class.
    TRect (*Resolved)(const TskDataSkinControl&);
    // A default TRect here means the key must resolve to empty.
    TRect Expected;
};

// Key is a pointer to a TRect member of R, applied to the result of Resolved(). The dynamic_cast
// to a reference throws std::bad_cast if the kind word made a record of another class.
template <class R, auto Key> TRect ResolvedKey(const TskDataSkinControl& c) {
    return dynamic_cast<const R&>(c).Resolved().*Key;
}

// SCOPED_TRACE labels any failure with the kind and the section text, because every case of a
// table runs through this one function.
void Check(const Case& c) {
    SCOPED_TRACE(std::string(c.Kind) + ": " + c.Section);
    auto rec = CreateControlRecord(c.Kind, "k");
    ASSERT_TRUE(rec);
    // The ini is a [k] header, then the case text, then a final newline. Several keys are joined
    // with \n inside the case text.
    rec->LoadFromIni(TskMemIniFile(std::string("[k]\n") + c.Section + "\n"));
    EXPECT_EQ(c.Resolved(*rec), c.Expected);
}

// kA and kB are 20 by 10 rectangles stacked vertically, and kC and kD are 10 by 10 side by side.
// Each expected value therefore shows which source the fallback took.
constexpr TRect kA{0, 0, 20, 10}, kB{0, 10, 20, 20}, kC{30, 0, 40, 10}, kD{40, 0, 50, 10};

TEST(RecordFallbacks, CheckRadioActiveAndDisabledPicturesFallBackToThePlainOnes) {
    using R = TskDataSkinCheckRadioControl;
    // The check and uncheck images each fall back to their own plain image for both the active and
    // the disabled state. The plain face falls back only to skinrect. With no plain image given,
    // as in the last case, the key resolves to {}.
    const Case cases[] = {
        {"checkradio", "skinrect=0,0,20,10", ResolvedKey<R, &R::activeskinrect>, kA},
        {"checkradio", "skinrect=0,0,20,10\nactiveskinrect=0,10,20,20", ResolvedKey<R, &R::activeskinrect>,
         kB},
        // A rectangle without width or height counts as empty.
        {"checkradio", "skinrect=0,0,20,10\nactiveskinrect=5,5,5,9", ResolvedKey<R, &R::activeskinrect>, kA},
        {"checkradio", "checkimagerect=30,0,40,10", ResolvedKey<R, &R::activecheckimagerect>, kC},
        {"checkradio", "checkimagerect=30,0,40,10\nactivecheckimagerect=40,0,50,10",
         ResolvedKey<R, &R::activecheckimagerect>, kD},
        {"checkradio", "checkimagerect=30,0,40,10", ResolvedKey<R, &R::unenabledcheckimagerect>, kC},
        {"checkradio", "checkimagerect=30,0,40,10\nunenabledcheckimagerect=40,0,50,10",
         ResolvedKey<R, &R::unenabledcheckimagerect>, kD},
        {"checkradio", "uncheckimagerect=30,0,40,10", ResolvedKey<R, &R::activeuncheckimagerect>, kC},
        {"checkradio", "uncheckimagerect=30,0,40,10\nactiveuncheckimagerect=40,0,50,10",
         ResolvedKey<R, &R::activeuncheckimagerect>, kD},
        {"checkradio", "uncheckimagerect=30,0,40,10", ResolvedKey<R, &R::unenableduncheckimagerect>, kC},
        {"checkradio", "uncheckimagerect=30,0,40,10\nunenableduncheckimagerect=40,0,50,10",
         ResolvedKey<R, &R::unenableduncheckimagerect>, kD},
        // Nothing to fall back to leaves the key empty.
        {"checkradio", "activeskinrect=0,10,20,20", ResolvedKey<R, &R::activecheckimagerect>, {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(RecordFallbacks, ButtonFacesAndMenuMarkersFallBackAlongTheirChain) {
    using R = TskDataSkinButtonControl;
    using M = TskDataSkinMenuButtonControl;
    // The pressed face takes downskinrect, else the resolved active face, which itself falls back
    // to skinrect. The marker's pressed state takes menumarkerdownrect, else menumarkeractiverect,
    // else menumarkerrect. The flat marker goes straight to menumarkerrect. For example, with
    // menumarkeractiverect set to kD the flat marker still gives kC.
    const Case cases[] = {
        {"button", "skinrect=0,0,20,10", ResolvedKey<R, &R::activeskinrect>, kA},
        {"button", "skinrect=0,0,20,10\nactiveskinrect=0,10,20,20", ResolvedKey<R, &R::activeskinrect>, kB},
        // The pressed face falls back to the active one, and through it to the normal one.
        {"button", "skinrect=0,0,20,10\nactiveskinrect=0,10,20,20", ResolvedKey<R, &R::downskinrect>, kB},
        {"button", "skinrect=0,0,20,10", ResolvedKey<R, &R::downskinrect>, kA},
        {"button", "skinrect=0,0,20,10\ndownskinrect=30,0,40,10", ResolvedKey<R, &R::downskinrect>, kC},
        {"button", "menumarkerrect=30,0,40,10", ResolvedKey<R, &R::menumarkeractiverect>, kC},
        {"button", "menumarkerrect=30,0,40,10\nmenumarkeractiverect=40,0,50,10",
         ResolvedKey<R, &R::menumarkerdownrect>, kD},
        {"button", "menumarkerrect=30,0,40,10", ResolvedKey<R, &R::menumarkerdownrect>, kC},
        {"button", "menumarkerrect=30,0,40,10\nmenumarkerdownrect=0,0,20,10",
         ResolvedKey<R, &R::menumarkerdownrect>, kA},
        {"button", "menumarkerrect=30,0,40,10\nmenumarkeractiverect=40,0,50,10",
         ResolvedKey<R, &R::menumarkerflatrect>, kC},
        {"button", "menumarkerrect=30,0,40,10\nmenumarkerflatrect=40,0,50,10",
         ResolvedKey<R, &R::menumarkerflatrect>, kD},
        // The menu button keeps the button's fallbacks and its own track button as given.
        {"menubutton", "skinrect=0,0,20,10", ResolvedKey<M, &M::downskinrect>, kA},
        {"menubutton", "menumarkerrect=30,0,40,10", ResolvedKey<M, &M::menumarkerflatrect>, kC},
        {"menubutton", "skinrect=0,0,20,10\ntrackbuttonrect=40,0,50,10", ResolvedKey<M, &M::trackbuttonrect>,
         kD},
        {"menubutton", "skinrect=0,0,20,10", ResolvedKey<M, &M::trackbuttonrect>, {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(RecordFallbacks, ScrollBarArrowsThumbAndGlyphFallBack) {
    using R = TskDataSkinScrollBarControl;
    // With only upbuttonrect set to kC, both activeupbuttonrect and downupbuttonrect resolve to
    // {}. So a plain arrow is never a source, unlike the plain thumb and glyph, which feed both
    // their hot and pressed states.
    const Case cases[] = {
        // A pressed arrow is the hot one; a missing hot arrow stays missing.
        {"scrollbar", "activeupbuttonrect=30,0,40,10", ResolvedKey<R, &R::downupbuttonrect>, kC},
        {"scrollbar", "activeupbuttonrect=30,0,40,10\ndownupbuttonrect=40,0,50,10",
         ResolvedKey<R, &R::downupbuttonrect>, kD},
        {"scrollbar", "upbuttonrect=30,0,40,10", ResolvedKey<R, &R::activeupbuttonrect>, {}},
        {"scrollbar", "upbuttonrect=30,0,40,10", ResolvedKey<R, &R::downupbuttonrect>, {}},
        {"scrollbar", "activedownbuttonrect=30,0,40,10", ResolvedKey<R, &R::downdownbuttonrect>, kC},
        {"scrollbar", "activedownbuttonrect=30,0,40,10\ndowndownbuttonrect=40,0,50,10",
         ResolvedKey<R, &R::downdownbuttonrect>, kD},
        // The thumb and the glyph chain: hot is the plain one, pressed the hot one.
        {"scrollbar", "thumbrect=0,0,20,10", ResolvedKey<R, &R::activethumbrect>, kA},
        {"scrollbar", "thumbrect=0,0,20,10", ResolvedKey<R, &R::downthumbrect>, kA},
        {"scrollbar", "thumbrect=0,0,20,10\nactivethumbrect=0,10,20,20", ResolvedKey<R, &R::downthumbrect>,
         kB},
        {"scrollbar", "thumbrect=0,0,20,10\ndownthumbrect=30,0,40,10", ResolvedKey<R, &R::downthumbrect>, kC},
        {"scrollbar", "glyphrect=0,0,20,10", ResolvedKey<R, &R::activeglyphrect>, kA},
        {"scrollbar", "glyphrect=0,0,20,10", ResolvedKey<R, &R::downglyphrect>, kA},
        {"scrollbar", "glyphrect=0,0,20,10\nactiveglyphrect=0,10,20,20", ResolvedKey<R, &R::downglyphrect>,
         kB},
        {"scrollbar", "glyphrect=0,0,20,10\ndownglyphrect=30,0,40,10", ResolvedKey<R, &R::downglyphrect>, kC},
    };
    for (const Case& c : cases)
        Check(c);
}

} // namespace
} // namespace vd
