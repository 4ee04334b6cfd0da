// A published property declared once serves both reading and writing a form resource.
#include "tests/support/VclFixture.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PropertyTable.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"

#include <vector>

namespace vd::test {
namespace {

using namespace props;

// A plain class: the table needs no component.
struct TProbe {
    // Matches the default that the table's Unless gives for Size, so a fresh probe writes nothing.
    int Size = 10;
    // Counts setter calls, so a test can see that "Size" and "Width" both go through SetSize.
    int SizeCalls = 0;
    String Title;
    bool On = true;
    String FontName;
    int FontHeight = 0;
    TTimer* Timer = nullptr;
    void SetSize(int v) {
        Size = v;
        ++SizeCalls;
    }
    void SetTimer(TTimer* t) { Timer = t; }
};

// Handler for the "Font." prefix entry. It gets the whole name and returns false for any field it
// does not handle, so the table then reports the name as unknown, as for "Font.Color".
bool SetProbeFont(TProbe& p, const String& name, const TPropValue& v) {
    if (name == "Font.Name")
        p.FontName = v.AsString();
    else if (name == "Font.Height")
        p.FontHeight = AsInt(v);
    else
        return false;
    return true;
}

// Each entry gives a name, a reader and an optional writer. Call converts the value and calls a
// setter, Store assigns a member directly, and Unless writes the member only when it differs from
// the default given. "Width" has no writer, so Get never emits it. Link accepts only a component
// of the named class; LinkOrNone also accepts null.
const TPropertyTable<TProbe>& ProbeTable() {
    static const TPropertyTable<TProbe> table{
        {"Size", Call(&TProbe::SetSize, AsInt), Unless(&TProbe::Size, 10, &TPropValue::FromInt)},
        {"Title", Store(&TProbe::Title, AsText), Unless(&TProbe::Title, String(), &TPropValue::FromString)},
        {"On", Store(&TProbe::On, AsBool), Unless(&TProbe::On, true, &TPropValue::FromBool)},
        {"Font.", SetProbeFont},
        {"Width", Call(&TProbe::SetSize, AsInt)}, // read, never written
        {"Timer", Link<TTimer>(&TProbe::SetTimer)},
        {"AnyTimer", LinkOrNone<TTimer>(&TProbe::SetTimer)},
    };
    return table;
}

// Each case sets one name on a fresh probe and checks every field, so a name reaching any entry
// besides its own would show. Names match in case ("size" is unknown), a link name refuses a plain
// value, and "Font" without the dot is not taken by the prefix entry.
TEST(PropertyTableTest, EachNameReachesItsOwnEntryAndNoOther) {
    const struct {
        const char* name;
        TPropValue value;
        bool known;
        int size, sizeCalls;
        const char* title;
        bool on;
        const char* fontName;
        int fontHeight;
    } cases[] = {
        {"Size", TPropValue::FromInt(12), true, 12, 1, "", true, "", 0},
        {"Width", TPropValue::FromInt(13), true, 13, 1, "", true, "", 0},
        {"Title", TPropValue::FromString("t"), true, 10, 0, "t", true, "", 0},
        {"On", TPropValue::FromBool(false), true, 10, 0, "", false, "", 0},
        {"Font.Name", TPropValue::FromString("Mono"), true, 10, 0, "", true, "Mono", 0},
        {"Font.Height", TPropValue::FromInt(-11), true, 10, 0, "", true, "", -11},
        // Not in the table: the caller then asks the base class.
        {"Font.Color", TPropValue::FromInt(1), false, 10, 0, "", true, "", 0},
        {"Font", TPropValue::FromString("x"), false, 10, 0, "", true, "", 0},
        {"size", TPropValue::FromInt(1), false, 10, 0, "", true, "", 0},
        {"Timer", TPropValue::FromInt(1), false, 10, 0, "", true, "", 0},
        {"", TPropValue::FromInt(1), false, 10, 0, "", true, "", 0},
    };
    for (const auto& c : cases) {
        TProbe p;
        EXPECT_EQ(ProbeTable().Set(p, c.name, c.value), c.known) << c.name;
        EXPECT_EQ(p.Size, c.size) << c.name;
        EXPECT_EQ(p.SizeCalls, c.sizeCalls) << c.name;
        EXPECT_EQ(p.Title, c.title) << c.name;
        EXPECT_EQ(p.On, c.on) << c.name;
        EXPECT_EQ(p.FontName, c.fontName) << c.name;
        EXPECT_EQ(p.FontHeight, c.fontHeight) << c.name;
    }
    TProbe p;
    // A known name given a value of the wrong kind throws instead of returning false.
    EXPECT_THROW(ProbeTable().Set(p, "On", TPropValue::FromString("yes")), EReadError);
}

// Get appends name and value pairs in the table's order, not in the order the fields were set, and
// leaves out any field at its Unless default. A bool is written as the text "False".
TEST(PropertyTableTest, WritesOnlyWhatDiffersFromTheDefaultsInTableOrder) {
    TProbe p;
    TPropList out;
    ProbeTable().Get(p, out);
    EXPECT_TRUE(out.empty());

    // Set in another order than the table's.
    p.On = false;
    p.Title = "t";
    p.Size = 11;
    ProbeTable().Get(p, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].first, "Size");
    EXPECT_EQ(out[0].second.Int, 11);
    EXPECT_EQ(out[1].first, "Title");
    EXPECT_EQ(out[1].second.Str, "t");
    EXPECT_EQ(out[2].first, "On");
    EXPECT_EQ(out[2].second.Str, "False");

    // What is written reads back to the same values.
    TProbe q;
    // Setting the written pairs on a fresh probe must bring back the same values.
    for (const auto& [name, value] : out)
        EXPECT_TRUE(ProbeTable().Set(q, name, value)) << name;
    EXPECT_EQ(q.Size, 11);
    EXPECT_EQ(q.Title, "t");
    EXPECT_FALSE(q.On);
}

// A table built from a shared table and its own entries keeps the shared entries first. Setting
// "Extra" calls SetSize(5), so Size differs from its default of 10 and is written; On stays at its
// default and is left out. Extra uses Always, so it is written whatever its value, giving Size,
// Title, Extra.
TEST(PropertyTableTest, SharedEntriesComeBeforeTheClassesOwn) {
    const TPropertyTable<TProbe> table{
        ProbeTable(),
        {
            {"Extra", Call(&TProbe::SetSize, AsInt), Always(&TProbe::Size, &TPropValue::FromInt)},
        }};
    TProbe p;
    EXPECT_TRUE(table.Set(p, "Extra", TPropValue::FromInt(5)));
    EXPECT_TRUE(table.Set(p, "Title", TPropValue::FromString("t")));
    TPropList out;
    table.Get(p, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].first, "Size");
    EXPECT_EQ(out[1].first, "Title");
    EXPECT_EQ(out[2].first, "Extra");
    EXPECT_EQ(out[2].second.Int, 5);
}

class PropertyTableFormTest : public VclTest {};

// Link<TTimer> refuses a menu item and also refuses null, and in both cases Timer is left
// unchanged. LinkOrNone still refuses the wrong class but takes null and clears the member.
TEST_F(PropertyTableFormTest, ComponentLinksTakeOnlyTheirClass) {
    auto* timer = new TTimer(Application);
    auto* item = new TMenuItem(Application);
    TProbe p;
    EXPECT_FALSE(ProbeTable().SetComponent(p, "Timer", item));
    EXPECT_FALSE(ProbeTable().SetComponent(p, "Timer", nullptr));
    EXPECT_EQ(p.Timer, nullptr);
    EXPECT_TRUE(ProbeTable().SetComponent(p, "Timer", timer));
    EXPECT_EQ(p.Timer, timer);
    EXPECT_FALSE(ProbeTable().SetComponent(p, "AnyTimer", item));
    EXPECT_EQ(p.Timer, timer);
    EXPECT_TRUE(ProbeTable().SetComponent(p, "AnyTimer", nullptr));
    EXPECT_EQ(p.Timer, nullptr);
    // A value property of that name is no link, and a link is no value.
    EXPECT_FALSE(ProbeTable().SetComponent(p, "Size", timer));
    EXPECT_FALSE(ProbeTable().Set(p, "AnyTimer", TPropValue::FromIdent("Tick")));
    timer->Free();
    item->Free();
}

// A class and the class template over it, each setting from its own table and then its base
// class, as the macros say it once for every class.
class TBaseProbe : public TComponent {
public:
    using TComponent::TComponent;
    // Size, Width and Timer are set only through BaseProbeTable, which TBaseProbe's overrides ask
    // first.
    int Size = 0;
    int Width = 0;
    TTimer* Timer = nullptr;
    void SetTimer(TTimer* t) { Timer = t; }
    bool SetProperty(const String& name, const TPropValue& v) override;
    bool SetComponentProperty(const String& name, TComponent* value) override;
};

const TPropertyTable<TBaseProbe>& BaseProbeTable() {
    static const TPropertyTable<TBaseProbe> table{
        {"Size", Store(&TBaseProbe::Size, AsInt)},
        {"Width", Store(&TBaseProbe::Width, AsInt)},
        {"Timer", Link<TTimer>(&TBaseProbe::SetTimer)},
    };
    return table;
}

// Per the comment above, defines TBaseProbe's two overrides so that they try BaseProbeTable and
// then TComponent. This is why "Tag", which is in neither table, is still known.
VD_TABLE_PROPERTIES(TBaseProbe, TComponent, BaseProbeTable)

template <class Base> class TProbeOf : public Base {
public:
    using Base::Base;
    int OwnSize = 0; // the base's Size too: the class's own table is asked first
    TMenuItem* Item = nullptr;
    void SetItem(TMenuItem* i) { Item = i; }
    bool SetProperty(const String& name, const TPropValue& v) override;
    bool SetComponentProperty(const String& name, TComponent* value) override;
};

// "Size" stores into OwnSize, so the class's own entry hides the base table's Size.
template <class Base> const TPropertyTable<TProbeOf<Base>>& ProbeOfTable() {
    using C = TProbeOf<Base>;
    static const TPropertyTable<C> table{
        {"Size", Store(&C::OwnSize, AsInt)},
        {"Item", Link<TMenuItem>(&C::SetItem)},
    };
    return table;
}

// The same overrides for the template: the own table is tried first, then Base's overrides.
template <class Base>
VD_TABLE_PROPERTY(TProbeOf<Base>, Base, ProbeOfTable<Base>)

template <class Base>
VD_TABLE_COMPONENT_PROPERTY(TProbeOf<Base>, Base, ProbeOfTable<Base>)

TEST_F(PropertyTableFormTest, AClassTakesItsOwnNamesFirstAndItsBasesNamesAfter) {
    // "Size" reaches only OwnSize, "Width" falls through to the base table, and "Tag" falls
    // through to TComponent. "Height" is in none of them, so SetProperty returns false.
    const struct {
        const char* name;
        bool known;
        int ownSize, size, width, tag;
    } cases[] = {
        {"Size", true, 5, 0, 0, 0},
        {"Width", true, 0, 0, 5, 0},
        {"Tag", true, 0, 0, 0, 5},
        {"Height", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh probe for each case, so no earlier case's value can remain.
        auto* p = new TProbeOf<TBaseProbe>(Application);
        EXPECT_EQ(p->SetProperty(c.name, TPropValue::FromInt(5)), c.known) << c.name;
        EXPECT_EQ(p->OwnSize, c.ownSize) << c.name;
        EXPECT_EQ(p->Size, c.size) << c.name;
        EXPECT_EQ(p->Width, c.width) << c.name;
        EXPECT_EQ(p->Tag, c.tag) << c.name;
        p->Free();
    }

    auto* p = new TProbeOf<TBaseProbe>(Application);
    auto* timer = new TTimer(Application);
    auto* item = new TMenuItem(Application);
    // A component of another class is no more the base's than the class's own.
    EXPECT_FALSE(p->SetComponentProperty("Item", timer));
    EXPECT_FALSE(p->SetComponentProperty("Timer", item));
    EXPECT_FALSE(p->SetComponentProperty("Other", timer));
    EXPECT_EQ(p->Item, nullptr);
    EXPECT_EQ(p->Timer, nullptr);
    EXPECT_TRUE(p->SetComponentProperty("Item", item));
    EXPECT_TRUE(p->SetComponentProperty("Timer", timer));
    EXPECT_EQ(p->Item, item);
    EXPECT_EQ(p->Timer, timer);
    p->Free();
    timer->Free();
    item->Free();
}

// Published values of the class library's classes away from their defaults, in the order the
// writer keeps (the components, then the controls; each class after its base); what is at its
// default is left out. The children take ShowHint from the form; an edit's cursor is the I-beam.
const char* const kCanonical = R"(object Probe: TForm
  Tag = 7
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  Caption = 'Probe'
  Hint = 'tip'
  ShowHint = True
  Cursor = -21
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu]
  Position = poScreenCenter
  KeyPreview = True
  object Menu: TPopupMenu
    AutoLineReduction = False
    AutoPopup = False
    object Open: TMenuItem
      Caption = '&Open'
      Checked = True
      Enabled = False
      Visible = False
      RadioItem = True
      Default = True
      GroupIndex = 2
      ImageIndex = 4
      Hint = 'opens'
      ShortCut = 16463
    end
  end
  object Tick: TTimer
    Interval = 250
    Enabled = False
  end
  object Name: TEdit
    Left = 0
    Top = 0
    Width = 300
    Height = 21
    Align = alTop
    Anchors = [akLeft, akTop, akRight]
    Visible = False
    Enabled = False
    ShowHint = True
    Cursor = -4
    TabStop = True
    MaxLength = 20
    ReadOnly = True
  end
  object Note: TLabel
    Left = 3
    Top = 4
    Width = 60
    Height = 13
    ShowHint = True
    AutoSize = False
    WordWrap = True
    Transparent = False
    Alignment = taCenter
    Layout = tlBottom
  end
end
)";

// The text must come back exactly, so every property listed must both read and write. The output
// must follow the writer's order, and any property set back to its default would be dropped and
// break the match.
TEST_F(PropertyTableFormTest, TheStandardClassesWriteBackWhatTheyRead) {
    auto* form = new TForm(Application);
    form->SetName("Probe");
    TFormReader::ReadRoot(kCanonical, form);
    EXPECT_EQ(WriteComponentText(form), kCanonical);
    form->Free();
}

// A label with ParentFont off writes its font fields together, in the order Name, Height, Color,
// Style. The colour read as 255 is written back as that number.
TEST_F(PropertyTableFormTest, AControlWithItsOwnFontWritesItWhole) {
    auto* form = new TForm(Application);
    form->SetName("Probe");
    TFormReader::ReadRoot("object Probe: TForm\n  object L: TLabel\n    ParentFont = False\n"
                          "    Font.Name = 'Mono'\n    Font.Height = -13\n    Font.Color = 255\n"
                          "    Font.Style = [fsBold, fsItalic]\n  end\nend\n",
                          form);
    const String text = WriteComponentText(form);
    // Searched for rather than compared whole, since the label writes other properties around the
    // font.
    EXPECT_NE(text.find("    Font.Name = 'Mono'\n    Font.Height = -13\n    Font.Color = 255\n"
                        "    Font.Style = [fsBold, fsItalic]\n"),
              String::npos)
        << text;
    form->Free();
}

} // namespace
} // namespace vd::test
