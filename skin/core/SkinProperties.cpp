// The skin components in form resources: their published properties by name.
#include "skin/core/SkinProperties.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStoredSkin.h"
#include "skin/core/SkinStrings.h"

namespace vd {

namespace {

// Looks NAME up first in the topmost owner of FROM, then in FROM's direct owner; FROM must not be
// null. A component with no owner searches itself and then returns null.
TComponent* FindInRoot(const TComponent* from, const String& name) {
    const TComponent* root = from;
    while (root->Owner())
        root = root->Owner();
    if (TComponent* found = root->FindComponent(name)) return found;
    return from->Owner() ? from->Owner()->FindComponent(name) : nullptr;
}

using namespace props;

// Member function pointers handed to Unless, which uses them to turn the field value into the
// written value.
constexpr auto FromInt = &TPropValue::FromInt;
constexpr auto FromBool = &TPropValue::FromBool;
constexpr auto FromString = &TPropValue::FromString;

} // namespace

const TPropertyTable<TskSkinData>& TskSkinData::Properties() {
    using C = TskSkinData;
    // Built once, on the first call, and shared by every instance. Each entry names a property,
    // how it is read and how it is written.
    static const TPropertyTable<C> table{
        {"EnableSkinEffects", Store(&C::EnableSkinEffects, AsBool),
         Unless(&C::EnableSkinEffects, true, FromBool)},
        // A link resolved in Loaded(), once every component of the resource exists.
        {"CompressedStoredSkin", Store(&C::FPendingStoredSkin, &TPropValue::AsIdent),
         [](const C& d) { return LinkName(d.CompressedStoredSkin()); }},
        {"ResourceStrData", Store(&C::FPendingStrings, &TPropValue::AsIdent),
         [](const C& d) { return LinkName(d.ResourceStrData()); }},
    };
    return table;
}

VD_TABLE_PROPERTY(TskSkinData, TComponent, Properties)

void TskSkinData::GetProperties(TPropList& out) const {
    TComponent::GetProperties(out);
    Properties().Get(*this, out);
}

void TskSkinData::Loaded() {
    TComponent::Loaded();
    // References resolve once every component of the resource exists; the skin loads then.
    if (!FPendingStrings.empty()) {
        // A name that is missing, or that names a component of another class, throws EReadError.
        // The pending name is cleared before that, so it is not looked up again.
        auto* strings = dynamic_cast<TskResourceStrData*>(FindInRoot(this, FPendingStrings));
        FPendingStrings.clear();
        if (!strings) throw EReadError("Invalid property value ResourceStrData");
        SetResourceStrData(strings);
    }
    // The strings are set before the stored skin, so they are already in place when the skin is
    // set.
    if (!FPendingStoredSkin.empty()) {
        auto* stored = dynamic_cast<TskCompressedStoredSkin*>(FindInRoot(this, FPendingStoredSkin));
        FPendingStoredSkin.clear();
        if (!stored) throw EReadError("Invalid property value CompressedStoredSkin");
        SetCompressedStoredSkin(stored);
    }
}

const TPropertyTable<TskCompressedStoredSkin>& TskCompressedStoredSkin::Properties() {
    using C = TskCompressedStoredSkin;
    static const TPropertyTable<C> table{
        {"FileName", Store(&C::FFileName, AsText), Unless(&C::FFileName, String(), FromString)},
        {"CompressedFileName", Store(&C::FCompressedFileName, AsText),
         Unless(&C::FCompressedFileName, String(), FromString)},
        {"Description", Store(&C::FDescription, AsText), Unless(&C::FDescription, String(), FromString)},
        {"CompressedData",
         [](C& s, const TPropValue& v) {
             // Only binary values are accepted, and the writer always produces a binary value from
             // WriteCompressedData.
             if (v.Kind != TPropValue::vkBinary) throw EReadError("Invalid property value CompressedData");
             s.ReadCompressedData(v.Binary);
         },
         [](const C& s) {
             TPropValue data;
             data.Kind = TPropValue::vkBinary;
             data.Binary = s.WriteCompressedData();
             return data;
         }},
    };
    return table;
}

VD_TABLE_PROPERTY(TskCompressedStoredSkin, TComponent, Properties)

void TskCompressedStoredSkin::GetProperties(TPropList& out) const {
    TComponent::GetProperties(out);
    Properties().Get(*this, out);
}

const TPropertyTable<TskResourceStrData>& TskResourceStrData::Properties() {
    using C = TskResourceStrData;
    static const TPropertyTable<C> table{
        // A list of lines, or one text whose lines end with CR LF (as written).
        {"ResStrings",
         [](C& d, const TPropValue& v) {
             std::vector<String> lines;
             // A list value gives one line per item. Any other kind is read as text and split into
             // lines by TStringList.
             if (v.Kind == TPropValue::vkList) {
                 for (const TPropValue& item : v.List)
                     lines.push_back(item.AsString());
             } else {
                 TStringList split;
                 split.SetText(v.AsString());
                 for (int i = 0; i < split.Count(); ++i)
                     lines.push_back(split[i]);
             }
             d.SetResStrings(lines);
         },
         [](const C& d) {
             String text;
             // Every line, the last one included, gets CR LF, and an empty list writes an empty
             // string.
             for (const String& line : d.FResStrings)
                 text += line + "\r\n";
             return TPropValue::FromString(text);
         }},
        {"CharSet",
         [](C& d, const TPropValue& v) {
             // The identifier DEFAULT_CHARSET stores 1. Any other value is read as an integer and
             // cut to a Byte. 1 is also the value handed to Unless for writing.
             if (v.Kind == TPropValue::vkIdent && v.Str == "DEFAULT_CHARSET")
                 d.FCharSet = 1;
             else
                 d.FCharSet = Byte(v.AsInt());
         },
         Unless(&C::FCharSet, Byte(1), FromInt)},
    };
    return table;
}

VD_TABLE_PROPERTY(TskResourceStrData, TComponent, Properties)

void TskResourceStrData::GetProperties(TPropList& out) const {
    TComponent::GetProperties(out);
    Properties().Get(*this, out);
}

void RegisterSkinCoreClasses() {
    // Factories keyed by class name, which the reader calls with the owner of the new component.
    // They must be registered before a resource that names these classes is read.
    TFormReader::RegisterClass("TskSkinData", [](TComponent* o) { return new TskSkinData(o); });
    TFormReader::RegisterClass("TskCompressedStoredSkin",
                               [](TComponent* o) { return new TskCompressedStoredSkin(o); });
    TFormReader::RegisterClass("TskResourceStrData", [](TComponent* o) { return new TskResourceStrData(o); });
}

} // namespace vd
