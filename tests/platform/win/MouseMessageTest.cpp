// A mouse message's parameters as the handlers read them: the signed point, the hit code of a
// non-client message and of WM_SETCURSOR, the button of each press, release and double click.
#include "platform/win/MouseMessage.h"

#include <gtest/gtest.h>

namespace vd::test {
namespace {

TEST(MouseMessageTest, PointIsSignedInBothWords) {
    // A window left of or above the primary screen gets negative screen points.
    const struct { int x, y; } points[] = {{0, 0}, {17, 300}, {-5, 40}, {40, -5}, {-1, -1}, {-32768, 32767}};
    for (const auto& p : points) {
        const TMouseMessage m(WM_NCHITTEST, 0, MakeLParam(p.x, p.y));
        EXPECT_EQ(m.Point(), (TPoint{p.x, p.y})) << p.x << "," << p.y;
    }
}

TEST(MouseMessageTest, HitCodeComesFromWhereEachMessageCarriesIt) {
    const struct {
        UINT msg;
        WPARAM w;
        LPARAM l;
        int hit;
    } cases[] = {
        {WM_NCLBUTTONDOWN, HTCAPTION, MakeLParam(5, 6), HTCAPTION},
        {WM_NCMOUSEMOVE, HTBOTTOMRIGHT, MakeLParam(-3, 6), HTBOTTOMRIGHT},
        {WM_NCMBUTTONDBLCLK, HTSYSMENU, 0, HTSYSMENU},
        // WM_SETCURSOR: the hit code in the low word (signed: HTERROR), the mouse message above.
        {WM_SETCURSOR, 0, MakeLParam(HTLEFT, WM_LBUTTONDOWN), HTLEFT},
        {WM_SETCURSOR, 0, MakeLParam(HTERROR, WM_LBUTTONDOWN), HTERROR},
        // Client messages carry key flags in WParam, not a hit code.
        {WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 6), HTNOWHERE},
        {WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(5, 6), HTNOWHERE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMouseMessage(c.msg, c.w, c.l).HitCode(), c.hit) << "message " << c.msg;
}

TEST(MouseMessageTest, ButtonOfEachPressReleaseAndDoubleClick) {
    const struct {
        UINT msg;
        std::optional<TMouseButton> button;
    } cases[] = {
        {WM_LBUTTONDOWN, mbLeft},     {WM_LBUTTONUP, mbLeft},         {WM_LBUTTONDBLCLK, mbLeft},
        {WM_RBUTTONDOWN, mbRight},    {WM_RBUTTONUP, mbRight},        {WM_RBUTTONDBLCLK, mbRight},
        {WM_MBUTTONDOWN, mbMiddle},   {WM_MBUTTONUP, mbMiddle},       {WM_MBUTTONDBLCLK, mbMiddle},
        {WM_NCLBUTTONDOWN, mbLeft},   {WM_NCLBUTTONUP, mbLeft},       {WM_NCLBUTTONDBLCLK, mbLeft},
        {WM_NCRBUTTONDOWN, mbRight},  {WM_NCRBUTTONUP, mbRight},      {WM_NCRBUTTONDBLCLK, mbRight},
        {WM_NCMBUTTONDOWN, mbMiddle}, {WM_NCMBUTTONUP, mbMiddle},     {WM_NCMBUTTONDBLCLK, mbMiddle},
        {WM_MOUSEMOVE, std::nullopt}, {WM_NCMOUSEMOVE, std::nullopt}, {WM_MOUSEWHEEL, std::nullopt},
        {WM_SETCURSOR, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMouseMessage(c.msg, 0, 0).Button(), c.button) << "message " << c.msg;
}

TEST(MouseMessageTest, SizingHitsAreTheBordersAndCorners) {
    for (int hit : {HTLEFT, HTTOP, HTTOPRIGHT, HTBOTTOMRIGHT})
        EXPECT_TRUE(IsSizingHit(hit)) << hit;
    // The codes on either side of the range, and the caption's.
    for (int hit : {HTMAXBUTTON, HTBORDER, HTCAPTION, HTCLIENT, HTERROR})
        EXPECT_FALSE(IsSizingHit(hit)) << hit;
}

TEST(MouseMessageTest, WithHitCodeKeepsTheMouseMessage) {
    const LPARAM l = MakeLParam(HTERROR, WM_RBUTTONDOWN);
    const LPARAM changed = WithHitCode(l, HTCLIENT);
    const TMouseMessage m(WM_SETCURSOR, 0, changed);
    EXPECT_EQ(m.HitCode(), HTCLIENT);
    EXPECT_EQ(HiWord(static_cast<std::uintptr_t>(changed)), WM_RBUTTONDOWN);
    // A negative code stays inside the low word.
    const LPARAM error = WithHitCode(changed, HTERROR);
    EXPECT_EQ(TMouseMessage(WM_SETCURSOR, 0, error).HitCode(), HTERROR);
    EXPECT_EQ(HiWord(static_cast<std::uintptr_t>(error)), WM_RBUTTONDOWN);
}

} // namespace
} // namespace vd::test
