// Published properties of the class library's classes, by name, for form resources.
#include "platform/rtl/Exception.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PropReaders.h"
#include "platform/vcl/PropertyTable.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"

#include <algorithm>

namespace vd {
namespace {

// Pairs an enum or set-bit value with its resource name.
struct EnumName {
    int value;
    const char* name;
};

// Compares case-sensitively, unlike ReadNamed, and throws with the value's text when no name
// matches.
int EnumValue(const TPropValue& v, const EnumName* names, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (v.AsIdent() == names[i].name) return names[i].value;
    throw EReadError("Invalid property value " + v.Str);
}

// Falls back to the first entry when no value matches, so writing never fails; for kAligns that is
// "alNone". The table must not be empty.
const char* EnumText(int value, const EnumName* names, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (names[i].value == value) return names[i].name;
    return names[0].name;
}

// Each member must name an entry exactly, and the entries' values are ORed: [akLeft, akTop] gives
// akLeft | akTop. A member not in the table throws.
unsigned SetValue(const TPropValue& v, const EnumName* names, std::size_t count) {
    if (v.Kind != TPropValue::vkSet) throw EReadError("Invalid property value");
    unsigned bits = 0;
    for (const String& m : v.Set) {
        const auto* it = std::find_if(names, names + count, [&](const EnumName& e) { return m == e.name; });
        if (it == names + count) throw EReadError("Invalid property value " + m);
        bits |= static_cast<unsigned>(it->value);
    }
    return bits;
}

// The inverse of SetValue: members are listed in table order, and bits no entry covers are left
// out.
TPropValue SetToValue(unsigned bits, const EnumName* names, std::size_t count) {
    std::vector<String> members;
    for (std::size_t i = 0; i < count; ++i)
        if (bits & static_cast<unsigned>(names[i].value)) members.push_back(names[i].name);
    return TPropValue::FromSet(members);
}

const EnumName kAligns[] = {{alNone, "alNone"},    {alTop, "alTop"},     {alBottom, "alBottom"},
                            {alLeft, "alLeft"},    {alRight, "alRight"}, {alClient, "alClient"},
                            {alCustom, "alCustom"}};
const EnumName kAnchors[] = {
    {akLeft, "akLeft"}, {akTop, "akTop"}, {akRight, "akRight"}, {akBottom, "akBottom"}};
const EnumName kBorderStyles[] = {
    {bsNone, "bsNone"},     {bsSingle, "bsSingle"},         {bsSizeable, "bsSizeable"},
    {bsDialog, "bsDialog"}, {bsToolWindow, "bsToolWindow"}, {bsSizeToolWin, "bsSizeToolWin"}};
const EnumName kBorderIcons[] = {{biSystemMenu, "biSystemMenu"},
                                 {biMinimize, "biMinimize"},
                                 {biMaximize, "biMaximize"},
                                 {biHelp, "biHelp"}};
const EnumName kPositions[] = {{poDesigned, "poDesigned"},
                               {poDefault, "poDefault"},
                               {poScreenCenter, "poScreenCenter"},
                               {poDesktopCenter, "poDesktopCenter"},
                               {poMainFormCenter, "poMainFormCenter"},
                               {poOwnerFormCenter, "poOwnerFormCenter"}};
const EnumName kFormStyles[] = {{fsNormal, "fsNormal"},
                                {fsMDIChild, "fsMDIChild"},
                                {fsMDIForm, "fsMDIForm"},
                                {fsStayOnTop, "fsStayOnTop"}};

// N is deduced from the array, so callers cannot pass a count that differs from the table's
// length.
template <std::size_t N> int Enum(const TPropValue& v, const EnumName (&names)[N]) {
    return EnumValue(v, names, N);
}
template <std::size_t N> const char* EnumStr(int value, const EnumName (&names)[N]) {
    return EnumText(value, names, N);
}

void EnsureStandardClasses() {
    // The flag makes later calls do nothing, so each class is registered once however many times
    // this runs.
    static bool done = false;
    if (done) return;
    done = true;
    TFormReader::RegisterClass("TForm", [](TComponent* o) { return new TForm(o); });
    TFormReader::RegisterClass("TMainMenu", [](TComponent* o) { return new TMainMenu(o); });
    TFormReader::RegisterClass("TPopupMenu", [](TComponent* o) { return new TPopupMenu(o); });
    TFormReader::RegisterClass("TMenuItem", [](TComponent* o) { return new TMenuItem(o); });
    TFormReader::RegisterClass("TTimer", [](TComponent* o) { return new TTimer(o); });
    TFormReader::RegisterClass("TLabel", [](TComponent* o) { return new TLabel(o); });
    TFormReader::RegisterClass("TBevel", [](TComponent* o) { return new TBevel(o); });
    TFormReader::RegisterClass("TImage", [](TComponent* o) { return new TImage(o); });
    TFormReader::RegisterClass("TSplitter", [](TComponent* o) { return new TSplitter(o); });
    TFormReader::RegisterClass("TEdit", [](TComponent* o) { return new TEdit(o); });
    TFormReader::RegisterClass("TMaskEdit", [](TComponent* o) { return new TMaskEdit(o); });
    TFormReader::RegisterClass("TListBox", [](TComponent* o) { return new TListBox(o); });
    TFormReader::RegisterClass("TTabControl", [](TComponent* o) { return new TTabControl(o); });
    TFormReader::RegisterClass("TPageControl", [](TComponent* o) { return new TPageControl(o); });
    TFormReader::RegisterClass("TTabSheet", [](TComponent* o) { return new TTabSheet(o); });
    TFormReader::RegisterClass("TTreeView", [](TComponent* o) { return new TTreeView(o); });
    TFormReader::RegisterClass("TListView", [](TComponent* o) { return new TListView(o); });
    TFormReader::RegisterClass("TImageList", [](TComponent* o) { return new TImageList(o); });
    TFormReader::RegisterClass("TActionList", [](TComponent* o) { return new TActionList(o); });
    TFormReader::RegisterClass("TAction", [](TComponent* o) { return new TAction(o); });
}

// Constructing gRegistrar during static initialisation calls EnsureStandardClasses, so the
// standard classes are registered before main runs.
struct Registrar {
    Registrar() { EnsureStandardClasses(); }
} gRegistrar;

using namespace props;

// Pointers to TPropValue's builders, used as writers in the tables below.
constexpr auto FromInt = &TPropValue::FromInt;
constexpr auto FromBool = &TPropValue::FromBool;
constexpr auto FromString = &TPropValue::FromString;

template <class E, std::size_t N> auto EnumReader(const EnumName (&names)[N]) {
    // The lambdas hold the table by reference; the tables are namespace-scope arrays, so they
    // outlive every property table that keeps these lambdas.
    return [&names](const TPropValue& v) { return static_cast<E>(Enum(v, names)); };
}
template <class E, std::size_t N> auto EnumWriter(const EnumName (&names)[N]) {
    return [&names](E value) { return TPropValue::FromIdent(EnumStr(value, names)); };
}
template <std::size_t N> auto SetReader(const EnumName (&names)[N]) {
    return [&names](const TPropValue& v) { return SetValue(v, names, N); };
}
template <std::size_t N> auto SetWriter(const EnumName (&names)[N]) {
    return [&names](unsigned bits) { return SetToValue(bits, names, N); };
}

// The font is written whole unless it comes from the parent.
template <class Make> auto OwnFont(Make make) {
    // Returning nullopt leaves the property out, so a control with ParentFont set writes no font
    // fields.
    return [=](const TControl& c) -> std::optional<TPropValue> {
        if (c.ParentFont()) return std::nullopt;
        return make(c.Font());
    };
}

bool SetConstraint(TControl& c, const String& name, const TPropValue& v) {
    // substr(12) removes the 12 characters of "Constraints.", so "Constraints.MinWidth" gives
    // "MinWidth". Any other field returns false.
    const String field = name.substr(12);
    TSizeConstraints& limits = c.Constraints();
    int* target = field == "MinWidth"    ? &limits.MinWidth
                  : field == "MinHeight" ? &limits.MinHeight
                  : field == "MaxWidth"  ? &limits.MaxWidth
                  : field == "MaxHeight" ? &limits.MaxHeight
                                         : nullptr;
    if (!target) return false;
    *target = AsInt(v);
    return true;
}

// Each entry gives a name, a reader and optionally a writer. Entries without a writer are read but
// never written: "Text" is read into the same setter as "Caption", while only "Caption" is
// written.
const TPropertyTable<TControl>& ControlProperties() {
    using C = TControl;
    // Function-local static, so the table is built once, on first use.
    static const TPropertyTable<C> table{
        {"Left", Call(&C::SetLeft, AsInt), Always(&C::Left, FromInt)},
        {"Top", Call(&C::SetTop, AsInt), Always(&C::Top, FromInt)},
        {"Width", Call(&C::SetWidth, AsInt), Always(&C::Width, FromInt)},
        {"Height", Call(&C::SetHeight, AsInt), Always(&C::Height, FromInt)},
        {"Caption", Call(&C::SetText, AsText), Unless(&C::Text, String(), FromString)},
        {"Text", Call(&C::SetText, AsText)},
        {"Align", Call(&C::SetAlign, EnumReader<TAlign>(kAligns)),
         Unless(&C::Align, alNone, EnumWriter<TAlign>(kAligns))},
        {"Anchors", Call(&C::SetAnchors, SetReader(kAnchors)),
         Unless(&C::Anchors, TAnchors(akLeft | akTop), SetWriter(kAnchors))},
        {"Visible", Call(&C::SetVisible, AsBool), Unless(&C::Visible, true, FromBool)},
        {"Enabled", Call(&C::SetEnabled, AsBool), Unless(&C::Enabled, true, FromBool)},
        {"Hint", Call(&C::SetHint, AsText), Unless(&C::Hint, String(), FromString)},
        {"ShowHint", Call(&C::SetShowHint, AsBool), Unless(&C::ShowHint, false, FromBool)},
        {"Cursor", Call(&C::SetCursor, AsInt), Unless(&C::Cursor, crDefault, FromInt)},
        {"Font.Name", [](C& c, const TPropValue& v) { c.Font().SetName(v.AsString()); },
         OwnFont([](const TFont& f) { return TPropValue::FromString(f.Name()); })},
        {"Font.Height", [](C& c, const TPropValue& v) { c.Font().SetHeight(AsInt(v)); },
         OwnFont([](const TFont& f) { return TPropValue::FromInt(f.Height()); })},
        {"Font.Color", [](C& c, const TPropValue& v) { c.Font().SetColor(ReadColor(v)); },
         OwnFont([](const TFont& f) { return TPropValue::FromInt(f.Color()); })},
        {"Font.Style", [](C& c, const TPropValue& v) { c.Font().SetStyle(ReadFontStyles(v)); },
         OwnFont([](const TFont& f) -> std::optional<TPropValue> {
             // An empty style set is not written.
             if (!f.Style()) return std::nullopt;
             return FontStylesValue(f.Style());
         })},
        {"Constraints.", SetConstraint},
        {"ClientWidth", Call(&C::SetClientWidth, AsInt)},
        {"ClientHeight", Call(&C::SetClientHeight, AsInt)},
        {"Color", Call(&C::SetColor, ReadColor)},
        {"ParentShowHint", Call(&C::SetParentShowHint, AsBool)},
        {"ParentFont", Call(&C::SetParentFont, AsBool)},
        {"ParentColor", Call(&C::SetParentColor, AsBool)},
        {"PopupMenu", Link<TPopupMenu>(&C::SetPopupMenu)},
        {"Action", Link<TBasicAction>(&C::SetAction)},
    };
    return table;
}

const TPropertyTable<TWinControl>& WinControlProperties() {
    using C = TWinControl;
    static const TPropertyTable<C> table{
        {"TabStop", Call(&C::SetTabStop, AsBool), Unless(&C::TabStop, false, FromBool)},
        {"TabOrder", Call(&C::SetTabOrder, AsInt)},
    };
    return table;
}

const TPropertyTable<TCustomForm>& FormProperties() {
    using C = TCustomForm;
    static const TPropertyTable<C> table{
        {"BorderStyle", Call(&C::SetBorderStyle, EnumReader<TFormBorderStyle>(kBorderStyles)),
         Unless(&C::BorderStyle, bsSizeable, EnumWriter<TFormBorderStyle>(kBorderStyles))},
        {"BorderIcons", Call(&C::SetBorderIcons, SetReader(kBorderIcons)),
         Unless(&C::BorderIcons, TBorderIcons(biSystemMenu | biMinimize | biMaximize),
                SetWriter(kBorderIcons))},
        {"Position", Call(&C::SetPosition, EnumReader<TPosition>(kPositions)),
         Unless(&C::Position, poDesigned, EnumWriter<TPosition>(kPositions))},
        {"FormStyle", Call(&C::SetFormStyle, EnumReader<TFormStyle>(kFormStyles)),
         Unless(&C::FormStyle, fsNormal, EnumWriter<TFormStyle>(kFormStyles))},
        {"KeyPreview", Call(&C::SetKeyPreview, AsBool), Unless(&C::KeyPreview, false, FromBool)},
        {"AutoScroll", Call(&C::SetAutoScroll, AsBool)},
        {"ActiveControl", Link<TWinControl>(&C::SetActiveControl)},
    };
    return table;
}

const TPropertyTable<TMenuItem>& MenuItemProperties() {
    using C = TMenuItem;
    static const TPropertyTable<C> table{
        {"Caption", Call(&C::SetCaption, AsText), Unless(&C::Caption, String(), FromString)},
        {"Checked", Store(&C::Checked, AsBool), Unless(&C::Checked, false, FromBool)},
        {"Enabled", Store(&C::Enabled, AsBool), Unless(&C::Enabled, true, FromBool)},
        {"Visible", Store(&C::Visible, AsBool), Unless(&C::Visible, true, FromBool)},
        {"RadioItem", Store(&C::RadioItem, AsBool), Unless(&C::RadioItem, false, FromBool)},
        {"Default", Store(&C::Default, AsBool), Unless(&C::Default, false, FromBool)},
        {"GroupIndex", Store(&C::GroupIndex, AsInt), Unless(&C::GroupIndex, 0, FromInt)},
        {"ImageIndex", Store(&C::ImageIndex, AsInt), Unless(&C::ImageIndex, -1, FromInt)},
        {"Hint", Store(&C::Hint, AsText), Unless(&C::Hint, String(), FromString)},
        {"ShortCut", Store(&C::ShortCut, ReadShortCut), Unless(&C::ShortCut, TShortCut(0), FromInt)},
    };
    return table;
}

const TPropertyTable<TMenu>& MenuProperties() {
    static const TPropertyTable<TMenu> table{
        {"AutoLineReduction", Store(&TMenu::AutoLineReduction, AsBool),
         Unless(&TMenu::AutoLineReduction, true, FromBool)},
        {"Images", Link<TCustomImageList>([](TMenu& m, TCustomImageList* v) { m.SetImages(v); })},
    };
    return table;
}

const TPropertyTable<TPopupMenu>& PopupMenuProperties() {
    static const TPropertyTable<TPopupMenu> table{
        {"AutoPopup", Call(&TPopupMenu::SetAutoPopup, AsBool),
         Unless(&TPopupMenu::AutoPopup, true, FromBool)},
    };
    return table;
}

const TPropertyTable<TTimer>& TimerProperties() {
    static const TPropertyTable<TTimer> table{
        {"Interval",
         [](TTimer& t, const TPropValue& v) {
             // Negative values are clamped to 0 before the unsigned cast, so -5 becomes an
             // interval of 0 rather than wrapping to a huge one.
             t.SetInterval(static_cast<unsigned>(std::max<long long>(0, v.AsInt())));
         },
         Unless(&TTimer::Interval, 1000u, FromInt)},
        {"Enabled", Call(&TTimer::SetEnabled, AsBool), Unless(&TTimer::Enabled, true, FromBool)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTIES(TControl, TComponent, ControlProperties)

void TControl::GetProperties(TPropList& out) const {
    TComponent::GetProperties(out);
    // The base class's properties come first, then this table's, in table order.
    ControlProperties().Get(*this, out);
}

VD_TABLE_PROPERTY(TWinControl, TControl, WinControlProperties)

void TWinControl::GetProperties(TPropList& out) const {
    TControl::GetProperties(out);
    WinControlProperties().Get(*this, out);
}

void TWinControl::InsertReadChild(TComponent* child) {
    // Children that are controls are parented to this control; any other child component is
    // ignored here.
    if (auto* c = dynamic_cast<TControl*>(child)) c->SetParent(this);
}

void TWinControl::GetReadChildren(std::vector<TComponent*>& out, const TComponent* root) const {
    // Only controls owned by root are added as nested children; controls owned by another
    // component are not listed by this control.
    TComponent::GetReadChildren(out, root);
    for (TControl* c : FControls)
        if (c->Owner() == root) out.push_back(c);
}

VD_TABLE_PROPERTIES(TCustomForm, TWinControl, FormProperties)

void TCustomForm::GetProperties(TPropList& out) const {
    TWinControl::GetProperties(out);
    // A form is hidden until shown: its Visible is not stored.
    out.erase(std::remove_if(out.begin(), out.end(), [](const auto& p) { return p.first == "Visible"; }),
              out.end());
    // Runs after Visible is filtered out, so the form's own entries are never removed by that
    // filter.
    FormProperties().Get(*this, out);
}

VD_TABLE_PROPERTY(TMenuItem, TComponent, MenuItemProperties)

void TMenuItem::GetProperties(TPropList& out) const {
    TComponent::GetProperties(out);
    MenuItemProperties().Get(*this, out);
}

void TMenuItem::InsertReadChild(TComponent* child) {
    // Only menu items are taken as children; anything else is ignored.
    if (auto* i = dynamic_cast<TMenuItem*>(child)) Add(i);
}

void TMenuItem::GetReadChildren(std::vector<TComponent*>& out, const TComponent* root) const {
    // Unlike TWinControl, this skips TComponent::GetReadChildren and lists only child items owned
    // by root.
    for (TMenuItem* i : FItems)
        if (i->Owner() == root) out.push_back(i);
}

VD_TABLE_PROPERTIES(TMenu, TComponent, MenuProperties)

void TMenu::GetProperties(TPropList& out) const {
    TComponent::GetProperties(out);
    // Images is read through Link, but the table has no writer for it, so it is never written from
    // here.
    MenuProperties().Get(*this, out);
}

VD_TABLE_PROPERTY(TPopupMenu, TMenu, PopupMenuProperties)

void TPopupMenu::GetProperties(TPropList& out) const {
    TMenu::GetProperties(out);
    PopupMenuProperties().Get(*this, out);
}

void TMenu::InsertReadChild(TComponent* child) {
    // Items read into a menu are attached under its root item.
    if (auto* i = dynamic_cast<TMenuItem*>(child)) FItems->Add(i);
}

void TMenu::GetReadChildren(std::vector<TComponent*>& out, const TComponent* root) const {
    // A menu's children are its root item's children; the root item itself is never listed.
    FItems->GetReadChildren(out, root);
}

VD_TABLE_PROPERTY(TTimer, TComponent, TimerProperties)

void TTimer::GetProperties(TPropList& out) const {
    TComponent::GetProperties(out);
    // Interval and Enabled are written only when they differ from 1000 and true.
    TimerProperties().Get(*this, out);
}

} // namespace vd
