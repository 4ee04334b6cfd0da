// The skin broadcast to the class library's forms on the headless window system, seen by the
// window system's spy.
#include "platform/gfx/Gdi.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/FormReader.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinParentBackground.h"
#include "skin/core/SkinProperties.h"
#include "skin/core/SkinStrings.h"
#include "skin/core/SkinWindowSystem.h"

#include "SkinTestUtil.h"
#include "tests/support/VclFixture.h"

namespace vd {
namespace {

// Three forms are made per test, and their order in Forms is the list order that the broadcast is
// checked against.
class SkinWinTest : public test::VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        // Installing no window system keeps any SkinMessageRecorder out of the way, since the
        // recorder installs itself through the same call. These tests then see real messages
        // through MessageSpy.
        SetSkinWindowSystem(nullptr);
        for (int i = 0; i < 3; ++i)
            Forms.push_back(NewForm());
    }
    std::vector<TForm*> Forms;
};

// This is a minimal container: a 32-bit 3, three bytes of 1, a 32-bit 0, then ini text declaring a
// single control record named "button". That is why IndexOfControlRecord("button") is 0 wherever
// it is loaded.
std::vector<Byte> SmallContainer() {
    std::vector<Byte> c;
    test::PutInt32(c, 3);
    c.push_back(1);
    c.push_back(1);
    c.push_back(1);
    test::PutInt32(c, 0);
    const std::string ini = "[SKINCONTROLS]\r\ncount=1\r\n0=button:button\r\n";
    c.insert(c.end(), ini.begin(), ini.end());
    return c;
}

// Only the skin messages are kept, in the spy's order: the range WM_SKINLOADING..WM_SKINSETTLED
// plus WM_SKINSTRINGSCHANGED. Every kept message must carry the skin pointer as wParam and 1000 as
// lParam.
std::vector<std::pair<HWND, UINT>> SkinMessages(const MessageSpy& spy, const TskSkinData* skin) {
    std::vector<std::pair<HWND, UINT>> order;
    for (const SpyEntry& e : spy.Entries())
        if ((e.msg >= WM_SKINLOADING && e.msg <= WM_SKINSETTLED) || e.msg == WM_SKINSTRINGSCHANGED) {
            EXPECT_EQ(e.wParam, reinterpret_cast<WPARAM>(skin));
            EXPECT_EQ(e.lParam, 1000);
            order.emplace_back(e.hwnd, e.msg);
        }
    return order;
}

TEST_F(SkinWinTest, OwnerFormFirstThenEveryOtherFormInListOrder) {
    // The skin is owned by the middle form, so "owner first" differs from plain list order.
    auto* skin = new TskSkinData(Forms[1]); // freed with its form
    MessageSpy spy;
    auto stored = test::Stored(SmallContainer());
    // Setting the stored skin loads it and broadcasts.
    skin->SetCompressedStoredSkin(stored.get());
    ASSERT_FALSE(skin->Empty()) << skin->LastLoadError();
    EXPECT_FALSE(skin->Changing());

    const HWND a = Forms[0]->Handle(), owner = Forms[1]->Handle(), c = Forms[2]->Handle();
    // Each phase reaches all three forms before the next phase starts. The owner comes first and
    // the others follow in list order, so 3 phases times 3 forms give 9 messages.
    EXPECT_EQ(SkinMessages(spy, skin), (std::vector<std::pair<HWND, UINT>>{{owner, WM_SKINLOADING},
                                                                           {a, WM_SKINLOADING},
                                                                           {c, WM_SKINLOADING},
                                                                           {owner, WM_SKINLOADED},
                                                                           {a, WM_SKINLOADED},
                                                                           {c, WM_SKINLOADED},
                                                                           {owner, WM_SKINSETTLED},
                                                                           {a, WM_SKINSETTLED},
                                                                           {c, WM_SKINSETTLED}}));

    spy.Clear();
    TskResourceStrData strings;
    // Attaching a string table sends one message to each of the three forms.
    skin->SetResourceStrData(&strings);
    EXPECT_EQ(SkinMessages(spy, skin).size(), 3u);
    // The strings object is local and dies at the end of the test, while the skin lives on with
    // its form, so it is detached first.
    skin->SetResourceStrData(nullptr);
}

// With no owning form, no form is moved to the front. The nine messages start at Forms[0], and the
// third goes to Forms[2].
TEST_F(SkinWinTest, SkinOwnedByNoFormReachesEveryFormOnce) {
    TskSkinData skin(nullptr);
    MessageSpy spy;
    auto stored = test::Stored(SmallContainer());
    skin.LoadStoredSkin(stored.get());
    const auto order = SkinMessages(spy, &skin);
    ASSERT_EQ(order.size(), 9u);
    EXPECT_EQ(order[0].first, Forms[0]->Handle());
    EXPECT_EQ(order[2].first, Forms[2]->Handle());
}

} // namespace
} // namespace vd

namespace vd {
namespace {

// A bare graphic control with no painting of its own, used to ask for its parent's background.
class Transparent : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
};

// The form's green must appear at both corners of the 30x30 bitmap. csPaintCopy must be cleared
// again once painting is done.
TEST_F(SkinWinTest, ParentBackgroundAtTheControlsPlace) {
    TForm* form = Forms[0];
    form->SetColor(skRGB(10, 200, 30));
    auto* control = new Transparent(form);
    control->SetParent(form);
    control->SetBounds(10, 20, 30, 30);

    UniqueDC dc(CreateCompatibleDC(nullptr));
    UniqueBitmap bmp(new GdiBitmap(30, 30, 24));
    SelectObject(dc.Get(), bmp.Get());
    PaintParentBackground(control, dc.Get());
    EXPECT_EQ(GetPixel(dc.Get(), 0, 0), COLORREF(skRGB(10, 200, 30)));
    EXPECT_EQ(GetPixel(dc.Get(), 29, 29), COLORREF(skRGB(10, 200, 30)));
    EXPECT_FALSE(form->ControlState() & csPaintCopy);

    // A parent with its own background painter; the origin is the control's place plus R.
    TPoint seenOrigin{-1, -1};
    bool copying = false;
    // The painter answers only for this form; returning false for any other parent leaves it to
    // other painters. It records the viewport origin and whether csPaintCopy was set while it ran.
    AddParentBackgroundPainter([&](TWinControl* parent, HDC d) {
        if (parent != form) return false;
        GetViewportOrgEx(d, &seenOrigin);
        copying = parent->ControlState() & csPaintCopy;
        return true;
    });
    PaintParentBackgroundRect(control, {5, 6, 10, 10}, dc.Get());
    // The origin is minus the control's place plus R: -(10+5), -(20+6) gives -15, -26.
    EXPECT_EQ(seenOrigin, (TPoint{-15, -26}));
    EXPECT_TRUE(copying);
    EXPECT_FALSE(form->ControlState() & csPaintCopy);
    TPoint after;
    GetViewportOrgEx(dc.Get(), &after);
    // The DC's viewport origin is restored to 0, 0 after the painter has run.
    EXPECT_EQ(after, (TPoint{0, 0}));

    Transparent orphan(nullptr);
    // A control with no parent must leave the DC alone and return.
    PaintParentBackground(&orphan, dc.Get()); // no parent: nothing
}

} // namespace
} // namespace vd

namespace vd {
namespace {

// Writes two uppercase hex digits per byte, high nibble first; for example the bytes 0x1F and 0xA0
// become "1FA0". This is the form text notation for binary data in braces.
String Hex(const std::vector<Byte>& bytes) {
    static const char* digits = "0123456789ABCDEF";
    String s;
    for (Byte b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

TEST_F(SkinWinTest, FormResourceLoadsTheStoredSkinAndWritesItBackUnchanged) {
    RegisterSkinCoreClasses();
    const std::vector<Byte> packed = test::Stored(SmallContainer())->CompressedStream();
    // ResStrings is one quoted string broken by #13#10, giving two lines. The second line,
    // "OTHER=a=b", has a value that itself contains "=".
    const String text = "object SkinForm: TForm\n"
                        "  Caption = 'skin'\n"
                        "  object skCompressedStoredSkin1: TskCompressedStoredSkin\n"
                        "    CompressedFileName = 'Test.skn'\n"
                        "    CompressedData = {" +
                        Hex(packed) +
                        "}\n"
                        "  end\n"
                        "  object skResourceStrData1: TskResourceStrData\n"
                        "    ResStrings = 'MI_CLOSECAPTION=Zu'#13#10'OTHER=a=b'#13#10\n"
                        "  end\n"
                        "  object skSkinData1: TskSkinData\n"
                        "    CompressedStoredSkin = skCompressedStoredSkin1\n"
                        "    ResourceStrData = skResourceStrData1\n"
                        "  end\n"
                        "end\n";
    // The spy is made before reading, so the load that happens while the form is read is recorded.
    MessageSpy spy;
    TComponent* root = TFormReader::ReadComponent(text, Application);
    ASSERT_NE(root, nullptr);
    auto* skin = dynamic_cast<TskSkinData*>(root->FindComponent("skSkinData1"));
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(skin->Empty()) << skin->LastLoadError();
    EXPECT_EQ(skin->IndexOfControlRecord("button"), 0);
    ASSERT_NE(skin->ResourceStrData(), nullptr);
    // The key is looked up case-insensitively: "mi_closecaption" finds "MI_CLOSECAPTION".
    EXPECT_EQ(skin->ResourceStrData()->LookupResString("mi_closecaption"), "Zu");
    EXPECT_EQ(skin->CompressedStoredSkin()->CompressedFileName(), "Test.skn");
    EXPECT_FALSE(spy.Messages(nullptr, {WM_SKINLOADED}).empty());

    const String written = WriteComponentText(root);
    EXPECT_NE(written.find(Hex(packed)), String::npos);
    EXPECT_NE(written.find("CompressedStoredSkin = skCompressedStoredSkin1"), String::npos);
    // Only the first "=" separates key and value, so OTHER maps to "a=b" and the table keeps
    // exactly 2 lines.
    EXPECT_EQ(skin->ResourceStrData()->LookupResString("other"), "a=b");
    EXPECT_EQ(skin->ResourceStrData()->ResStrings().size(), 2u);
    TComponent* copy = TFormReader::ReadComponent(
        [&] {
            String t = written;
            // Replaces exactly the 15 characters of "object SkinForm", so the copy's root is named
            // SkinCopy.
            t.replace(t.find("object SkinForm"), 15, "object SkinCopy");
            return t;
        }(),
        Application);
    auto* copiedStrings = dynamic_cast<TskResourceStrData*>(copy->FindComponent("skResourceStrData1"));
    ASSERT_NE(copiedStrings, nullptr);
    EXPECT_EQ(copiedStrings->ResStrings(), skin->ResourceStrData()->ResStrings());
    auto* copiedStored =
        dynamic_cast<TskCompressedStoredSkin*>(copy->FindComponent("skCompressedStoredSkin1"));
    ASSERT_NE(copiedStored, nullptr);
    // The compressed data survives writing and reading back byte for byte.
    EXPECT_EQ(copiedStored->CompressedStream(), packed);

    const String empty = "object EmptyForm: TForm\n  object Stored: TskCompressedStoredSkin\n  end\nend\n";
    TComponent* second = TFormReader::ReadComponent(empty, Application);
    // A stored skin with no data still writes its CompressedData property, as an empty pair of
    // braces.
    EXPECT_NE(WriteComponentText(second).find("CompressedData = {}"), String::npos);
}

TEST_F(SkinWinTest, FormResourceWithAMissingReferenceFails) {
    RegisterSkinCoreClasses();
    const String text = "object BadForm: TForm\n"
                        "  object skSkinData1: TskSkinData\n"
                        "    CompressedStoredSkin = nothere\n"
                        "  end\n"
                        "end\n";
    // A reference to a component that is not in the form makes the whole read throw EReadError.
    EXPECT_THROW(TFormReader::ReadComponent(text, Application), EReadError);
}

} // namespace
} // namespace vd
