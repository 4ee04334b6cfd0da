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
    TRect (*Resolved)(const TskDataSkinControl&);
    TRect Expected;
};

template <class R, TRect R::*Key> TRect ResolvedKey(const TskDataSkinControl& c) {
    return dynamic_cast<const R&>(c).Resolved().*Key;
}

void Check(const Case& c) {
    SCOPED_TRACE(std::string(c.Kind) + ": " + c.Section);
    auto rec = CreateControlRecord(c.Kind, "k");
    ASSERT_TRUE(rec);
    rec->LoadFromIni(TskMemIniFile(std::string("[k]\n") + c.Section + "\n"));
    EXPECT_EQ(c.Resolved(*rec), c.Expected);
}

constexpr TRect kA{0, 0, 20, 10}, kB{0, 10, 20, 20}, kC{30, 0, 40, 10}, kD{40, 0, 50, 10};

TEST(RecordFallbacks, CheckRadioActiveAndDisabledPicturesFallBackToThePlainOnes) {
    using R = TskDataSkinCheckRadioControl;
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

} // namespace
} // namespace vd
