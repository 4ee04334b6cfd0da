// Every published property of the boxes, set from a form resource to a value other than its
// default, reaches the box: read back through the box's own getter or seen in its effect.
#include "tests/support/PublishedProperties.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "skin/boxes/SkinBoxes.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinProperties.h"
#include "tests/support/VclFixture.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vd::test {
namespace {

// A W x H 24-bit BMP file as a form resource's binary value.
std::string BmpValue(int W, int H) {
    // Each pixel row is padded to a multiple of 4 bytes after the 54-byte file and info headers.
    // For example, W=4, H=2 gives row = 12 and size = 54 + 24 = 78.
    const int row = (W * 3 + 3) / 4 * 4, size = 54 + row * H;
    std::vector<unsigned> bytes = {'B', 'M'};
    auto put = [&](unsigned v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back((v >> (8 * i)) & 0xFF);
    };
    // Little-endian header fields: file size, reserved, pixel offset 54, info header size 40,
    // width, height, one plane and 24 bits per pixel.
    put(size, 4), put(0, 4), put(54, 4), put(40, 4), put(W, 4), put(H, 4), put(1, 2), put(24, 2);
    // No compression, the pixel data size, and zero for resolution and palette counts.
    put(0, 4), put(row * H, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    // Pixel bytes are filled with 0x80. Every value in bytes fits in one byte, so "%02X" prints
    // exactly two hex digits.
    bytes.resize(size, 0x80);
    // Braces around hex digits are the form resource's notation for a binary value.
    std::string hex = "{";
    char two[3];
    for (unsigned b : bytes) {
        std::snprintf(two, sizeof two, "%02X", b);
        hex += two;
    }
    return hex + "}";
}

// A null component never matches.
bool Named(const TComponent* c, const char* name) {
    return c && c->Name() == name;
}

// One published property: the lines that set it (and what it needs), and what must follow.
struct Row {
    // Class is the class name written after "object C:". Lines is the text placed inside that
    // object, and may include nested objects. Check receives the component named C.
    std::string Class, Lines;
    std::function<bool(TComponent*)> Check;
    bool Inert = false; // taken and ignored: nothing to check
};

// The check fails, instead of casting wrongly, when the component is null or of another class.
template <class T> Row R(const char* Class, std::string Lines, std::function<bool(T&)> Check) {
    return {Class, std::move(Lines), [Check](TComponent* c) {
                auto* t = dynamic_cast<T*>(c);
                return t && Check(*t);
            }};
}

// A name the class takes that has no effect here.
Row Accepted(const char* Class, std::string Line) {
    // Its check always passes, and Inert makes the fresh-box test skip it. BadValuesAreRefused
    // also uses it where only the read error matters.
    return {Class, std::move(Line), [](TComponent*) { return true; }, true};
}

// The class library's names, as each box publishes them.
void AddCommon(std::vector<Row>& rows, const char* Class, std::initializer_list<const char*> Names) {
    using C = TWinControl;
    // This table keeps each property's name in Row::Class, so the loop below can pick rows by
    // name.
    const std::vector<Row> all = {
        R<C>("Align", "Align = alBottom", [](C& c) { return c.Align() == alBottom; }),
        R<C>("Anchors", "Anchors = [akLeft, akBottom]",
             [](C& c) { return c.Anchors() == TAnchors(akLeft | akBottom); }),
        R<C>("Enabled", "Enabled = False", [](C& c) { return !c.Enabled(); }),
        R<C>("Visible", "Visible = False", [](C& c) { return !c.Visible(); }),
        R<C>("ShowHint", "ShowHint = True", [](C& c) { return c.ShowHint(); }),
        R<C>("ParentShowHint", "ParentShowHint = False", [](C& c) { return !c.ParentShowHint(); }),
        R<C>("ParentFont", "ParentFont = False", [](C& c) { return !c.ParentFont(); }),
        R<C>("ParentColor", "ParentColor = True", [](C& c) { return c.ParentColor(); }),
        R<C>("Color", "Color = clRed", [](C& c) { return c.Color() == clRed; }),
        R<C>("Cursor", "Cursor = -21", [](C& c) { return c.Cursor() == -21; }),
        R<C>("Font", "Font.Name = 'Serif'", [](C& c) { return c.Font().Name() == "Serif"; }),
        R<C>("Constraints", "Constraints.MinWidth = 50", [](C& c) { return c.Constraints().MinWidth == 50; }),
        R<C>("PopupMenu", "PopupMenu = PM", [](C& c) { return Named(c.PopupMenu(), "PM"); }),
        // The box comes after another windowed control.
        R<C>("TabOrder", "TabOrder = 0", [](C& c) { return c.TabOrder() == 0; }),
    };
    // Only the names passed are added, relabelled with the box's class. A name missing from the
    // table adds nothing.
    for (const char* name : Names)
        for (const Row& r : all)
            if (r.Class == name) rows.push_back({Class, r.Lines, r.Check});
}

// What every box of the skinned control base publishes.
template <class T> void AddSkinBase(std::vector<Row>& rows, const char* Class) {
    // "Skin" is the TskSkinData object that Read places on every form.
    rows.push_back(R<T>(Class, "SkinData = Skin", [](T& c) { return Named(c.SkinData(), "Skin"); }));
    rows.push_back(R<T>(Class, "SkinDataName = 'other'", [](T& c) { return c.SkinDataName() == "other"; }));
    rows.push_back(
        R<T>(Class, "DefaultFont.Name = 'Serif'", [](T& c) { return c.DefaultFont().Name() == "Serif"; }));
    rows.push_back(
        R<T>(Class, "DefaultFont.Height = 20", [](T& c) { return c.DefaultFont().Height() == 20; }));
    rows.push_back(
        R<T>(Class, "DefaultFont.Style = [fsBold]", [](T& c) { return c.DefaultFont().Style() == fsBold; }));
    rows.push_back(
        R<T>(Class, "DefaultFont.Color = clRed", [](T& c) { return c.DefaultFont().Color() == clRed; }));
    rows.push_back(R<T>(Class, "UseSkinFont = False", [](T& c) { return !c.UseSkinFont(); }));
    // Only classes with SetDefaultWidth get the DefaultWidth and DefaultHeight rows.
    if constexpr (requires(T & c) { c.SetDefaultWidth(1); }) {
        rows.push_back(R<T>(Class, "DefaultWidth = 150", [](T& c) { return c.DefaultWidth() == 150; }));
        rows.push_back(R<T>(Class, "DefaultHeight = 30", [](T& c) { return c.DefaultHeight() == 30; }));
    }
}

void AddEdit(std::vector<Row>& rows) {
    using C = TskSkinEdit;
    const char* k = "TskSkinEdit";
    AddSkinBase<C>(rows, k);
    AddCommon(rows, k,
              {"Align", "Anchors", "Constraints", "Enabled", "Font", "ParentColor", "ParentShowHint",
               "PopupMenu", "ShowHint", "TabOrder", "Visible"});
    // The edit starts with a font of its own: the line that changes it turns the parent's on.
    rows.push_back(R<C>(k, "ParentFont = True", [](C& c) { return c.ParentFont(); }));
    rows.push_back(R<C>(k, "DefaultColor = clRed", [](C& c) { return c.DefaultColor() == clRed; }));
    // This row sits beside AddSkinBase's DefaultFont.Name row and reads the same line through
    // Font().
    rows.push_back(R<C>(k, "DefaultFont.Name = 'Serif'", [](C& c) { return c.Font().Name() == "Serif"; }));
    rows.push_back(R<C>(k, "ButtonMode = True", [](C& c) { return c.ButtonMode(); }));
    rows.push_back(R<C>(k, "ReadOnly = True", [](C& c) { return c.ReadOnly(); }));
    rows.push_back(R<C>(k, "Alignment = taCenter", [](C& c) { return c.Alignment() == taCenter; }));
    rows.push_back(R<C>(k, "AutoSelect = False", [](C& c) { return !c.AutoSelect(); }));
    rows.push_back(R<C>(k, "CharCase = ecUpperCase", [](C& c) { return c.CharCase() == ecUpperCase; }));
    rows.push_back(R<C>(k, "HideSelection = False", [](C& c) { return !c.HideSelection(); }));
    rows.push_back(R<C>(k, "MaxLength = 5", [](C& c) { return c.MaxLength() == 5; }));
    rows.push_back(R<C>(k, "Text = 'host'", [](C& c) { return c.Text() == "host"; }));
    rows.push_back(R<C>(k, "TabStop = False", [](C& c) { return !c.TabStop(); }));
    // Lines that the edit must take without a read error but that have nothing to check.
    for (const char* line :
         {"OEMConvert = True", "ParentCtl3D = False", "ImeMode = imDisable", "ImeName = 'x'"})
        rows.push_back(Accepted(k, line));
}

void AddPasswordEdit(std::vector<Row>& rows) {
    using C = TskSkinPasswordEdit;
    const char* k = "TskSkinPasswordEdit";
    AddSkinBase<C>(rows, k);
    AddCommon(rows, k,
              {"Anchors", "Constraints", "Color", "Cursor", "Enabled", "ParentFont", "ParentShowHint",
               "ShowHint", "TabOrder", "Visible"});
    rows.push_back(R<C>(k, "DefaultColor = clRed", [](C& c) { return c.DefaultColor() == clRed; }));
    // Text is read first, so the later CharCase line must convert the stored "ab" to "AB".
    rows.push_back(R<C>(k, "Text = 'ab'\nCharCase = ecUpperCase",
                        [](C& c) { return c.CharCase() == ecUpperCase && c.Text() == "AB"; }));
    rows.push_back(R<C>(k, "TextAlignment = taCenter", [](C& c) { return c.TextAlignment() == taCenter; }));
    rows.push_back(R<C>(k, "HideSelection = False", [](C& c) { return !c.HideSelection(); }));
    // On this class AutoSelect, MaxLength and ReadOnly are read as members, not through getters.
    rows.push_back(R<C>(k, "AutoSelect = False", [](C& c) { return !c.AutoSelect; }));
    rows.push_back(R<C>(k, "MaxLength = 4", [](C& c) { return c.MaxLength == 4; }));
    rows.push_back(R<C>(k, "ReadOnly = True", [](C& c) { return c.ReadOnly; }));
    rows.push_back(R<C>(k, "PasswordKind = pkTriangle", [](C& c) { return c.PasswordKind() == pkTriangle; }));
    rows.push_back(R<C>(k, "Text = 'secret'", [](C& c) { return c.Text() == "secret"; }));
    rows.push_back(R<C>(k, "TabStop = False", [](C& c) { return !c.TabStop(); }));
    for (const char* line : {"ImeMode = imDisable", "ImeName = 'x'"})
        rows.push_back(Accepted(k, line));
}

// The names the list box and the check list share.
template <class C> void AddList(std::vector<Row>& rows, const char* k) {
    // Shared by the list box and the check list, so each row here is checked on both classes.
    AddSkinBase<C>(rows, k);
    AddCommon(rows, k,
              {"Align", "Enabled", "Font", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "Visible"});
    const auto add = [&](std::string lines, std::function<bool(C&)> check) {
        rows.push_back(R<C>(k, std::move(lines), std::move(check)));
    };
    // ItemIndex comes after the items so that index 1 exists.
    add("Items.Strings = ('a' 'b')\nItemIndex = 1",
        [](C& c) { return c.Items().Count() == 2 && c.ItemIndex() == 1; });
    // The items arrive unsorted, so the first string becomes "a" only if Sorted reorders them.
    add("Items.Strings = ('b' 'a')\nSorted = True",
        [](C& c) { return c.Sorted() && c.Items().Strings(0) == "a"; });
    add("Columns = 2", [](C& c) { return c.Columns() == 2; });
    add("TabWidths.Strings = ('40' '100')",
        [](C& c) { return c.TabWidths().Count() == 2 && c.TabWidths().Strings(1) == "100"; });
    add("RowCount = 3", [](C& c) { return c.RowCount() == 3; });
    add("CaptionMode = True", [](C& c) { return c.CaptionMode(); });
    add("Caption = 'Title'", [](C& c) { return c.Caption() == "Title"; });
    add("UseSkinItemHeight = False", [](C& c) { return !c.UseSkinItemHeight(); });
    // The height must also reach the inner list's ItemHeight.
    add("DefaultItemHeight = 30",
        [](C& c) { return c.DefaultItemHeight() == 30 && c.ListBox()->ItemHeight() == 30; });
    add("Alignment = taCenter", [](C& c) { return c.Alignment() == taCenter; });
    add("Glyph = " + BmpValue(4, 2), [](C& c) { return c.Glyph().Width() == 4 && c.Glyph().Height() == 2; });
    add("NumGlyphs = 2", [](C& c) { return c.NumGlyphs() == 2; });
    add("Spacing = 5", [](C& c) { return c.Spacing() == 5; });
    add("DefaultCaptionHeight = 30", [](C& c) { return c.DefaultCaptionHeight() == 30; });
    add("DefaultCaptionFont.Name = 'Serif'", [](C& c) { return c.DefaultCaptionFont().Name() == "Serif"; });
    add("DefaultCaptionFont.Height = 20", [](C& c) { return c.DefaultCaptionFont().Height() == 20; });
    add("DefaultCaptionFont.Style = [fsItalic]",
        [](C& c) { return c.DefaultCaptionFont().Style() == fsItalic; });
    add("DefaultCaptionFont.Color = clRed", [](C& c) { return c.DefaultCaptionFont().Color() == clRed; });
    add("MultiSelect = True", [](C& c) { return c.MultiSelect(); });
    // The resource name ExtandedSelect is checked on the inner list's ExtendedSelect.
    add("ExtandedSelect = False", [](C& c) { return !c.ListBox()->ExtendedSelect(); });
    add("Images = IL", [](C& c) { return Named(c.Images(), "IL"); });
    add("ImageIndex = 2", [](C& c) { return c.ImageIndex() == 2; });
    add("AutoComplete = False", [](C& c) { return !c.ListBox()->AutoComplete; });
    add("ListBoxFont.Name = 'Serif'", [](C& c) { return c.ListBox()->Font().Name() == "Serif"; });
    add("ListBoxFont.Height = 20", [](C& c) { return c.ListBox()->Font().Height() == 20; });
    add("ListBoxFont.Style = [fsBold]", [](C& c) { return c.ListBox()->Font().Style() == fsBold; });
    add("ListBoxFont.Color = clRed", [](C& c) { return c.ListBox()->Font().Color() == clRed; });
    // A child of its own comes before the inner list once the inner list moves to the end.
    add("object Child: TEdit\nend\nListBoxTabOrder = 1", [](C& c) { return c.ListBox()->TabOrder() == 1; });
    add("ListBoxTabStop = False", [](C& c) { return !c.ListBox()->TabStop(); });
    add("ListBoxPopupMenu = PM", [](C& c) { return Named(c.ListBox()->PopupMenu(), "PM"); });
    // The fresh-box test requires this check to fail before the line is read, so the row holds
    // only where a new box starts with TabStop off.
    add("TabStop = True", [](C& c) { return c.TabStop(); });
}

void AddComboBox(std::vector<Row>& rows) {
    using C = TskSkinComboBox;
    const char* k = "TskSkinComboBox";
    AddSkinBase<C>(rows, k);
    // The combo box's rows cover its inner list and inner edit as well as its own getters.
    AddCommon(rows, k, {"Align", "Enabled", "Font", "PopupMenu", "ShowHint", "TabOrder", "Visible"});
    const auto add = [&](std::string lines, std::function<bool(C&)> check) {
        rows.push_back(R<C>(k, std::move(lines), std::move(check)));
    };
    add("UseSkinSize = False", [](C& c) { return !c.UseSkinSize(); });
    add("AlphaBlend = True", [](C& c) { return c.AlphaBlend; });
    add("AlphaBlendAnimation = True", [](C& c) { return c.AlphaBlendAnimation; });
    add("AlphaBlendValue = 200", [](C& c) { return c.AlphaBlendValue == 200; });
    add("ListBoxCaption = 'Pick'", [](C& c) { return c.ListBox()->Caption() == "Pick"; });
    add("ListBoxCaptionMode = True", [](C& c) { return c.ListBox()->CaptionMode(); });
    add("ListBoxCaptionAlignment = taRightJustify",
        [](C& c) { return c.ListBox()->Alignment() == taRightJustify; });
    add("ListBoxDefaultFont.Name = 'Serif'",
        [](C& c) { return c.ListBox()->DefaultFont().Name() == "Serif"; });
    add("ListBoxDefaultFont.Height = 20", [](C& c) { return c.ListBox()->DefaultFont().Height() == 20; });
    add("ListBoxDefaultFont.Style = [fsBold]",
        [](C& c) { return c.ListBox()->DefaultFont().Style() == fsBold; });
    add("ListBoxDefaultFont.Color = clRed", [](C& c) { return c.ListBox()->DefaultFont().Color() == clRed; });
    add("ListBoxDefaultCaptionFont.Name = 'Serif'",
        [](C& c) { return c.ListBox()->DefaultCaptionFont().Name() == "Serif"; });
    add("ListBoxDefaultCaptionFont.Height = 20",
        [](C& c) { return c.ListBox()->DefaultCaptionFont().Height() == 20; });
    add("ListBoxDefaultCaptionFont.Style = [fsBold]",
        [](C& c) { return c.ListBox()->DefaultCaptionFont().Style() == fsBold; });
    add("ListBoxDefaultCaptionFont.Color = clRed",
        [](C& c) { return c.ListBox()->DefaultCaptionFont().Color() == clRed; });
    add("ListBoxDefaultItemHeight = 30", [](C& c) { return c.ListBox()->DefaultItemHeight() == 30; });
    add("ListBoxUseSkinFont = False", [](C& c) { return !c.ListBox()->UseSkinFont(); });
    add("ListBoxUseSkinItemHeight = False", [](C& c) { return !c.ListBox()->UseSkinItemHeight(); });
    add("ListBoxWidth = 200", [](C& c) { return c.ListBoxWidth == 200; });
    // The edit style is set first so that Edit() exists and HideSelection can reach it.
    add("Style = skcbEditStyle\nHideSelection = False",
        [](C& c) { return !c.HideSelection && c.Edit() && !c.Edit()->HideSelection(); });
    add("AutoComplete = False", [](C& c) { return !c.AutoComplete; });
    add("Images = IL", [](C& c) { return Named(c.Images(), "IL"); });
    add("ImageIndex = 2", [](C& c) { return c.ImageIndex() == 2; });
    add("Style = skcbEditStyle\nCharCase = ecUpperCase",
        [](C& c) { return c.CharCase() == ecUpperCase && c.Edit()->CharCase() == ecUpperCase; });
    add("DefaultColor = clRed", [](C& c) { return c.DefaultColor() == clRed; });
    // Selecting index 1 must also set Text to the second item, "b".
    add("Items.Strings = ('a' 'b')\nItemIndex = 1",
        [](C& c) { return c.ItemIndex() == 1 && c.Text() == "b"; });
    add("Sorted = True", [](C& c) { return c.ListBox()->Sorted(); });
    add("HorizontalExtent = True", [](C& c) { return c.ListBox()->HorizontalExtent(); });
    add("DropDownCount = 3", [](C& c) { return c.DropDownCount() == 3; });
    add("Style = skcbEditStyle", [](C& c) { return c.Style() == skcbEditStyle && c.Edit(); });
    add("Text = 'typed'", [](C& c) { return c.Text() == "typed"; });
    add("TabStop = False", [](C& c) { return !c.TabStop(); });
}

void AddSpinEdit(std::vector<Row>& rows) {
    using C = TskSkinSpinEdit;
    const char* k = "TskSkinSpinEdit";
    AddSkinBase<C>(rows, k);
    // Only Align, Enabled and ShowHint are shared names for the spin edit.
    AddCommon(rows, k, {"Align", "Enabled", "ShowHint"});
    const auto add = [&](std::string lines, std::function<bool(C&)> check) {
        rows.push_back(R<C>(k, std::move(lines), std::move(check)));
    };
    // The colour must also reach the inner edit.
    add("DefaultColor = clRed", [](C& c) { return c.DefaultColor() == clRed && c.Edit()->Color() == clRed; });
    add("UseSkinSize = False", [](C& c) { return !c.UseSkinSize(); });
    add("ValueType = vtFloat", [](C& c) { return c.ValueType() == vtFloat && c.Edit()->Float; });
    add("Decimal = 3", [](C& c) { return c.Decimal == 3; });
    add("MinValue = -5", [](C& c) { return c.MinValue() == -5; });
    // MaxValue 9 is read before Value 5.
    add("MaxValue = 9\nValue = 5", [](C& c) { return c.MaxValue() == 9 && c.Value() == 5; });
    add("Increment = 2.5", [](C& c) { return c.Increment() == 2.5; });
    add("EditorEnabled = False", [](C& c) { return !c.EditorEnabled(); });
    add("MaxLength = 4", [](C& c) { return c.MaxLength() == 4; });
    // Text '7' must come through as Value 7.
    add("MaxValue = 9\nText = '7'", [](C& c) { return c.Value() == 7; });
}

void AddUpDown(std::vector<Row>& rows) {
    using C = TskSkinUpDown;
    const char* k = "TskSkinUpDown";
    // The up-down gets the skin base rows and its own rows, but none of the shared names.
    AddSkinBase<C>(rows, k);
    const auto add = [&](std::string lines, std::function<bool(C&)> check) {
        rows.push_back(R<C>(k, std::move(lines), std::move(check)));
    };
    add("UseSkinSize = False", [](C& c) { return !c.UseSkinSize(); });
    add("Orientation = udVertical", [](C& c) { return c.Orientation() == udVertical; });
    add("Increment = 5", [](C& c) { return c.Increment() == 5; });
    add("Position = 7", [](C& c) { return c.Position() == 7; });
    add("Min = 2", [](C& c) { return c.Min() == 2; });
    add("Max = 50", [](C& c) { return c.Max() == 50; });
}

template <class C> void AddTabs(std::vector<Row>& rows, const char* k) {
    // Shared by the page control and the tab control. SkinData and the default font are listed
    // here instead of through AddSkinBase.
    AddCommon(rows, k, {"Align", "Enabled", "ShowHint", "Visible"});
    const auto add = [&](std::string lines, std::function<bool(C&)> check) {
        rows.push_back(R<C>(k, std::move(lines), std::move(check)));
    };
    add("SkinData = Skin", [](C& c) { return Named(c.SkinData(), "Skin"); });
    add("SkinDataName = 'other'", [](C& c) { return c.SkinDataName() == "other"; });
    add("TabsBGTransparent = True", [](C& c) { return c.TabsBGTransparent(); });
    add("UseSkinFont = False", [](C& c) { return !c.UseSkinFont; });
    add("DefaultItemHeight = 30", [](C& c) { return c.DefaultItemHeight() == 30; });
    add("DefaultFont.Name = 'Serif'", [](C& c) { return c.DefaultFont().Name() == "Serif"; });
    add("DefaultFont.Height = 20", [](C& c) { return c.DefaultFont().Height() == 20; });
    add("DefaultFont.Style = [fsBold]", [](C& c) { return c.DefaultFont().Style() == fsBold; });
    add("DefaultFont.Color = clRed", [](C& c) { return c.DefaultFont().Color() == clRed; });
    add("TabPosition = tpBottom", [](C& c) { return c.TabPosition() == tpBottom; });
    // TabHeight is checked through ItemHeightWanted.
    add("TabHeight = 25", [](C& c) { return c.ItemHeightWanted == 25; });
    add("TabWidth = 60", [](C& c) { return c.TabWidth() == 60; });
    add("Images = IL", [](C& c) { return Named(c.Images(), "IL"); });
    // Taken without a read error but with no effect to check.
    for (const char* line :
         {"HotTrack = True", "OwnerDraw = True", "RaggedRight = True", "ScrollOpposite = True"})
        rows.push_back(Accepted(k, line));
}

std::vector<Row> AllRows() {
    std::vector<Row> rows;
    AddEdit(rows);
    AddPasswordEdit(rows);
    // The list box also answers HorizontalExtent, which the check list does not.
    AddList<TskSkinListBox>(rows, "TskSkinListBox");
    rows.push_back(R<TskSkinListBox>("TskSkinListBox", "HorizontalExtent = True",
                                     [](TskSkinListBox& c) { return c.HorizontalExtent(); }));
    AddList<TskSkinCheckListBox>(rows, "TskSkinCheckListBox");
    AddComboBox(rows);
    AddSpinEdit(rows);
    AddUpDown(rows);
    AddTabs<TskSkinPageControl>(rows, "TskSkinPageControl");
    // ActivePage names the sheet S2 that the same object declares just before it.
    rows.push_back(R<TskSkinPageControl>(
        "TskSkinPageControl",
        "object S1: TskSkinTabSheet\nend\nobject S2: TskSkinTabSheet\nend\nActivePage = S2",
        [](TskSkinPageControl& c) { return Named(c.ActivePage(), "S2"); }));
    // The sheet's WallPaper is read as a 4 x 2 bitmap, and the check finds it through Pages(0).
    rows.push_back(R<TskSkinPageControl>(
        "TskSkinPageControl", "object S1: TskSkinTabSheet\nWallPaper = " + BmpValue(4, 2) + "\nend",
        [](TskSkinPageControl& c) {
            auto* sheet = dynamic_cast<TskSkinTabSheet*>(c.Pages(0));
            return sheet && sheet->WallPaper().Width() == 4;
        }));
    AddTabs<TskSkinTabControl>(rows, "TskSkinTabControl");
    rows.push_back(R<TskSkinTabControl>(
        "TskSkinTabControl", "Tabs.Strings = ('a' 'b')\nTabIndex = 1",
        [](TskSkinTabControl& c) { return c.Tabs().Count() == 2 && c.TabIndex() == 1; }));
    return rows;
}

// SetUp registers the core and box classes after the base SetUp, so the reader can create every
// class a row names.
class BoxPublished : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        RegisterSkinCoreClasses();
        RegisterSkinBoxesClasses();
    }

    // The form with what the properties name, the box C after another windowed control.
    TForm* Read(const Row& r) {
        // Read builds the form text. The form declares the Skin, IL and PM objects that rows refer
        // to, and a TEdit before C so that TabOrder = 0 differs from C's starting order. The row's
        // lines go in verbatim.
        return ReadTestForm("object Skin: TskSkinData\nend\n"
                            "object IL: TImageList\nend\n"
                            "object PM: TPopupMenu\nend\n"
                            "object Other: TEdit\nend\n"
                            "object C: " +
                            r.Class + "\n" + r.Lines + "\nend\n");
    }
};

// Each row first reads a bare C to prove its check fails there, then reads C with its lines and
// expects the check to pass.
TEST_F(BoxPublished, EveryPublishedPropertyReachesTheBox) {
    for (const Row& r : AllRows()) {
        TForm* form = nullptr;
        try {
            // A check that already holds on a fresh box could not catch a setter that ignores
            // its value.
            if (!r.Inert) {
                // The same class with no lines gives the box its defaults.
                TForm* fresh = Read({r.Class, "", r.Check});
                bool already = false;
                try {
                    already = r.Check(fresh->FindComponent("C"));
                } catch (const std::exception&) {
                    // a check that needs what the line makes (a sheet, an item) cannot hold
                }
                // The fresh form is freed before the row's own form is read.
                fresh->Free();
                EXPECT_FALSE(already) << r.Class << " " << r.Lines << ": holds before the line is read";
            }
            form = Read(r);
        } catch (const Exception& e) {
            ADD_FAILURE() << r.Class << " " << r.Lines << ": " << e.Message();
            continue;
        }
        // FindComponent("C") is the box built from the row's lines.
        EXPECT_TRUE(r.Check(form->FindComponent("C"))) << r.Class << " " << r.Lines;
        form->Free();
    }
}

// A value a property does not take is refused with the property's name, not taken for another.
TEST_F(BoxPublished, BadValuesAreRefused) {
    // Accepted is used only to build rows. Their checks are never run here.
    const Row bad[] = {
        Accepted("TskSkinUpDown", "Orientation = udDiagonal"),
        Accepted("TskSkinPasswordEdit", "PasswordKind = pkStar"),
        Accepted("TskSkinSpinEdit", "ValueType = vtText"),
        Accepted("TskSkinComboBox", "Style = skcbListStyle"),
        Accepted("TskSkinComboBox", "CharCase = ecTitle"),
        Accepted("TskSkinListBox", "Alignment = 3"),
        Accepted("TskSkinListBox", "Glyph = 'picture'"),
        Accepted("TskSkinEdit", "DefaultColor = clNowhere"),
    };
    // Each line must make the form reader throw EReadError.
    for (const Row& r : bad)
        EXPECT_THROW(Read(r), EReadError) << r.Lines;
}

} // namespace
} // namespace vd::test
