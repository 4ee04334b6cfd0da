// Where the frame is laid out: once for each size it takes and after each setting the layout
// reads, by the frame; painting and hit testing only read the last layout.
#include "FrameFixture.h"

#include "skin/core/SkinGdi.h"
#include "skin/form/frame/parts/FrameGeometry.h"
#include "skin/form/frame/parts/FramePainter.h"

namespace vd::test {
namespace {

class FrameRelayoutTest : public FrameTest {
protected:
    int Layouts() const { return Frame->Objects().LayoutCount(); }
    int Measures() const { return Frame->Geometry().MeasureCount(); }
    TRect RectOf(const char* name) const {
        TskActiveSkinObject* o = Frame->Objects().FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->ObjectRect : TRect();
    }

    // Every way the frame gets painted, and hit tests over its caption, buttons, edges and
    // client area, with the pointer resting on a button so it is drawn hot.
    void PaintAndHitTest(TForm* f) {
        const TRect close = RectOf("closebutton");
        const TPoint onClose{(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2};
        for (int round = 0; round < 3; ++round) {
            SendMessage(f->Handle(), WM_NCPAINT, 1, 0);
            RedrawWindow(f->Handle(), nullptr, RDW_FRAME | RDW_INVALIDATE);
            Pump();
            TskBitmap target(f->Width(), f->Height());
            UniqueBitmap bmp = CreateSkinBitmapHandle(target);
            UniqueDC dc(CreateCompatibleDC(nullptr));
            SelectGuard guard(dc.Get(), bmp.Get());
            SendMessage(f->Handle(), WM_PAINTFRAMEINTO, reinterpret_cast<WPARAM>(dc.Get()), PAINTINTO_MAGIC);
            SendMessage(f->Handle(), WM_NCACTIVATE, round % 2, 0);
            for (TPoint p :
                 {TPoint{60, 12}, onClose, TPoint{1, 100}, TPoint{150, 100}, TPoint{f->Width() - 2, 1}})
                HitAt(f, p.X, p.Y);
            hb->MouseMove(ScreenOf(f, onClose.X, onClose.Y));
            Pump();
        }
    }
};

TEST_F(FrameRelayoutTest, PaintAndHitTestLayNothingOut) {
    for (bool skinned : {true, false}) {
        SCOPED_TRACE(skinned ? "skinned" : "plain");
        TForm* f = NewFrameForm(skinned, {100, 100, 400, 300});
        ShowForm(f);
        const int layouts = Layouts(), measures = Measures();
        const TRect close = RectOf("closebutton"), sysMenu = RectOf("sysmenubutton");
        PaintAndHitTest(f);
        EXPECT_EQ(Layouts(), layouts);
        EXPECT_EQ(Measures(), measures);
        EXPECT_EQ(RectOf("closebutton"), close);
        EXPECT_EQ(RectOf("sysmenubutton"), sysMenu);
        // The paints did paint: the skin's caption band, the plain caption's grooves.
        EXPECT_EQ(Pixel(f, 150, skinned ? 1 : 6), skinned ? kTopBand : TColor(RgbOf(clBtnShadow)));
        f->Hide();
        Pump();
    }
}

// Each new size is laid out once, when the frame takes it, and the paints and hit tests that
// follow find the buttons at the new right edge.
TEST_F(FrameRelayoutTest, OneLayoutPerSize) {
    for (bool skinned : {true, false}) {
        SCOPED_TRACE(skinned ? "skinned" : "plain");
        TForm* f = NewFrameForm(skinned, {100, 100, 400, 300});
        ShowForm(f);
        const struct { int w, h; } sizes[] = {{350, 200}, {350, 260}, {240, 180}, {300, 200}};
        for (const auto& s : sizes) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
            const int layouts = Layouts();
            f->SetBounds(f->Left(), f->Top(), s.w, s.h);
            EXPECT_EQ(Layouts(), layouts + 1);
            PaintAndHitTest(f);
            EXPECT_EQ(Layouts(), layouts + 1);
            const TRect close = RectOf("closebutton");
            // The skin's buttons end 6 pixels in from the right, the plain ones 3.
            EXPECT_EQ(close.Right, s.w - (skinned ? 6 : 3));
            EXPECT_EQ(HitAt(f, close.Left + 2, close.Top + 2), HTOBJECT);
        }
        f->Hide();
        Pump();
    }
}

// The settings the layout reads lay the caption out again when they change, not the next paint.
TEST_F(FrameRelayoutTest, SettingsLayOutAtOnce) {
    for (bool skinned : {true, false}) {
        SCOPED_TRACE(skinned ? "skinned" : "plain");
        TForm* f = NewFrameForm(skinned, {100, 100, 400, 300});
        ShowForm(f);
        const TSize icon{TskFramePainter::SmallIconWidth(), TskFramePainter::SmallIconHeight()};
        int layouts = Layouts();
        Frame->SetShowIcon(true);
        EXPECT_EQ(Layouts(), layouts + 1);
        const TRect sysMenu = RectOf("sysmenubutton");
        EXPECT_EQ((TSize{sysMenu.Width(), sysMenu.Height()}), icon);
        PaintAndHitTest(f);
        EXPECT_EQ(Layouts(), layouts + 1);

        // Without a maximize button the minimize button takes its place in the row.
        const TRect max = RectOf("maxbutton");
        layouts = Layouts();
        Frame->SetBorderIcons(skbiSystemMenu | skbiMinimize);
        EXPECT_EQ(Layouts(), layouts + 1);
        if (skinned) {
            EXPECT_FALSE(Frame->Objects().FindObject("maxbutton")->Visible);
        }
        EXPECT_EQ(RectOf("minbutton"), max);
        PaintAndHitTest(f);
        EXPECT_EQ(Layouts(), layouts + 1);
        f->Hide();
        Pump();
    }
}

// A skin set or taken away lays the caption out for the new look when it changes.
TEST_F(FrameRelayoutTest, ASkinChangeLaysOutAtOnce) {
    TForm* f = NewFrameForm(true, {100, 100, 400, 300});
    ShowForm(f);
    const TRect skinned = RectOf("closebutton"), plain{280, 4, 297, 21};
    ASSERT_NE(skinned, plain);
    for (TskSkinData* skin : {static_cast<TskSkinData*>(nullptr), Skin}) {
        SCOPED_TRACE(skin ? "skinned again" : "plain");
        const int layouts = Layouts();
        Frame->SetSkinData(skin);
        EXPECT_GT(Layouts(), layouts);
        EXPECT_EQ(RectOf("closebutton"), skin ? skinned : plain);
        const int settled = Layouts();
        PaintAndHitTest(f);
        EXPECT_EQ(Layouts(), settled);
        EXPECT_EQ(RectOf("closebutton"), skin ? skinned : plain);
    }
}

} // namespace
} // namespace vd::test
