#include "SkinFixture.h"
#include "skin/controls/SkinLabel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStatusPanel.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vd::test {
namespace {

// The face's client area and what is drawn in it follow the size a control ends with, also
// when that is not the size it was asked for. Every face here is the nine-part 20 x 20 one with
// a client area inset by 4.
class FaceLayout : public SkinTest {
protected:
    template <class T> T* Make(const char* record, int top) {
        auto* c = new T(Form);
        c->SetParent(Form);
        c->SetSkinDataName(record);
        c->SetBounds(10, top, 120, 24);
        c->SetCaption("Device");
        c->SetSkinData(Skin);
        EXPECT_TRUE(c->Skinned()) << record;
        return c;
    }
    static TRect InsetBy4(const TControl* c) { return {4, 4, c->Width() - 4, c->Height() - 4}; }
};

std::string Text(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

template <class T> TRect ClientOf(TControl* c) {
    return static_cast<T*>(c)->CurClientRect();
}

struct Case {
    const char* What;
    // Makes the control at TOP, skinned, captioned and 120 x 24.
    std::function<TControl*(int Top)> Make;
    std::function<TRect(TControl*)> Client;
    // Asks for a size the control does not end with.
    std::function<void(TControl*)> Drive;
};

TEST_F(FaceLayout, ClientAreaAndCaptionFollowTheSizeTheControlEndsWith) {
    const auto narrowerThanItsText = [](TControl* c) {
        static_cast<TskSkinLabel*>(c)->SetAutoSize(true);
        c->SetBounds(c->Left(), c->Top(), 30, c->Height());
    };
    const auto widerThanItsLimit = [](TControl* c) {
        c->Constraints().MaxWidth = 60;
        c->SetBounds(c->Left(), c->Top(), 200, c->Height());
    };
    const Case cases[] = {
        {"auto-sized status panel", [&](int t) { return Make<TskSkinStatusPanel>("statuspanel", t); },
         ClientOf<TskSkinStatusPanel>, narrowerThanItsText},
        {"auto-sized label", [&](int t) { return Make<TskSkinLabel>("label", t); }, ClientOf<TskSkinLabel>,
         narrowerThanItsText},
        {"label with a maximum width", [&](int t) { return Make<TskSkinLabel>("label", t); },
         ClientOf<TskSkinLabel>, widerThanItsLimit},
        {"speed button with a maximum width",
         [&](int t) { return Make<TskSkinSpeedButton>("toolbutton", t); }, ClientOf<TskSkinSpeedButton>,
         widerThanItsLimit},
    };
    std::vector<std::pair<TControl*, TControl*>> shown;
    int top = 10;
    for (const Case& k : cases) {
        TControl* c = k.Make(top);
        k.Drive(c);
        ASSERT_NE(c->Width(), 30) << k.What;
        ASSERT_NE(c->Width(), 200) << k.What;
        EXPECT_EQ(Text(k.Client(c)), Text(InsetBy4(c))) << k.What << ": before any paint";
        // The same control put at that size directly.
        TControl* want = k.Make(top);
        want->SetBounds(200, top, c->Width(), c->Height());
        shown.emplace_back(c, want);
        top += 40;
    }
    Show();
    for (size_t i = 0; i < shown.size(); ++i) {
        auto [c, want] = shown[i];
        const std::vector<TColor> got = FormPixels(c->BoundsRect());
        const std::vector<TColor> expected = FormPixels(want->BoundsRect());
        ASSERT_EQ(got.size(), expected.size());
        size_t differ = 0;
        for (size_t p = 0; p < got.size(); ++p)
            differ += got[p] != expected[p];
        EXPECT_EQ(differ, 0u) << cases[i].What << ": pixels unlike the caption drawn at that size";
        const TRect inner = InsetBy4(want);
        const std::vector<TColor> client = FormPixels(inner.Offset(want->Left(), want->Top()));
        EXPECT_NE(std::count(client.begin(), client.end(), kClient[0]), std::ssize(client))
            << cases[i].What << ": the caption shows on the face";
    }
}

// An auto size after a resize the auto size undid fits the new caption, not the caption plus the
// width that resize asked to lose.
TEST_F(FaceLayout, AutoSizeAfterAnUndoneNarrowingFitsTheNewCaption) {
    for (const char* record : {"statuspanel", "label"}) {
        TskSkinLabel* l = record == std::string("label") ? Make<TskSkinLabel>(record, 10)
                                                         : Make<TskSkinStatusPanel>(record, 10);
        TskSkinLabel* fresh = record == std::string("label") ? Make<TskSkinLabel>(record, 50)
                                                             : Make<TskSkinStatusPanel>(record, 50);
        l->SetAutoSize(true);
        l->SetBounds(l->Left(), l->Top(), 30, l->Height());
        l->SetCaption("Device two");
        fresh->SetCaption("Device two");
        fresh->SetAutoSize(true);
        EXPECT_EQ(l->Width(), fresh->Width()) << record;
        EXPECT_EQ(l->CalcWidthOffset(), 0) << record;
        l->Free();
        fresh->Free();
    }
}

// A label told not to take its face's size stretches a fixed face and keeps its caption across
// the whole width, at every paint, not only until the first.
TEST_F(FaceLayout, FreeSizedLabelOnAFixedFaceShowsItsWholeCaption) {
    auto* l = new TskSkinLabel(Form);
    l->SetParent(Form);
    l->SetSkinDataName("fixedlabel");
    l->UseSkinSize = false;
    l->SetBounds(10, 10, 120, 30);
    l->SetCaption("Device two");
    l->SetSkinData(Skin);
    ASSERT_EQ(l->Width(), 120);
    Show();
    EXPECT_EQ(Text(l->CurClientRect()), "4,4,116,16") << "the record's client area widened by 100";
    // The caption starts at the client area's left; the record's own client area ends at 16.
    int rightmost = -1;
    for (int y = 4; y < 16; ++y)
        for (int x = 4; x < 116; ++x)
            if (Probe(l, x, y) != kClient[0]) rightmost = std::max(rightmost, x);
    EXPECT_GT(rightmost, 30) << "the caption is cut at the record's client area";
}

} // namespace
} // namespace vd::test
