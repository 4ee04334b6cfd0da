/*
 * Reads and writes a text format made of object Name: Class ... end blocks that hold name = value
 * lines and nested objects. Parser walks the text with one cursor. It creates registered classes
 * through their factories and passes each property to the component's SetProperty. Identifiers on
 * On... properties are kept as event bindings; identifiers that no setter takes are queued and
 * resolved against the root's components after the whole text has been read. ReadRoot fills an
 * existing root and ReadComponent builds a new one; when anything throws, both free the components
 * they created. WriteComponentText produces the same format from the properties, event bindings
 * and children of each component.
 */
#include "platform/vcl/FormReader.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/PropertyTable.h"

#include <cctype>
#include <map>
#include <memory>
#include <set>

namespace vd {
namespace {

// Maps exact class names to the factories that build them.
std::map<String, TFormReader::Factory>& Classes() {
    static std::map<String, TFormReader::Factory> map;
    return map;
}

// Kept in lower case: a few tables take any case.
std::set<String>& ComponentPropertyNames() {
    static std::set<String> names;
    return names;
}

// Limits nested objects and nested lists alike, which bounds the recursion depth.
constexpr int kMaxDepth = 64;
// Text is limited to 16 MiB before parsing starts.
constexpr std::size_t kMaxText = 16 * 1024 * 1024;

class Parser {
public:
    // Holds references to the text and the binder, so both must outlive the parser. In both
    // readers they are locals of the caller.
    Parser(const String& text, const TFormReader::EventBinder& binder) : FText(text), FBinder(binder) {}

    // object Name: Class ... end
    void ReadObject(TComponent* root, TComponent* existing, TComponent* container, int depth,
                    std::vector<TComponent*>& created, TComponent** out) {
        // Accepts both object Name: Class and object Class, the second giving an unnamed
        // component. A component that already has this name under the root is reused, provided its
        // class matches. Otherwise the factory builds one owned by the root, records it in
        // created, puts it into loading state and names it.
        if (depth > kMaxDepth) Fail("Objects nested too deeply");
        ExpectWord("object");
        String name = Ident();
        String cls;
        if (Peek() == ':') {
            ++FPos;
            cls = Ident();
        } else {
            cls = name;
            name.clear();
        }
        TComponent* comp = existing;
        if (comp) {
            if (comp->ClassName() != cls) Fail("Root class " + cls + " does not match " + comp->ClassName());
        } else {
            comp = root && !name.empty() ? root->FindComponent(name) : nullptr;
            if (comp && comp->ClassName() != cls) Fail("Component " + name + " is not a " + cls);
            if (!comp) {
                auto it = Classes().find(cls);
                if (it == Classes().end()) Fail("Class " + cls + " not found");
                comp = it->second(root);
                if (!comp) Fail("Class " + cls + " could not be created");
                created.push_back(comp);
                comp->BeginLoading();
                if (!name.empty()) comp->SetName(name);
            }
            if (container) container->InsertReadChild(comp);
        }
        if (out) *out = comp;
        // When there is no root (ReadComponent), the component just read owns its nested objects.
        TComponent* childRoot = root ? root : comp;
        for (;;) {
            SkipSpace();
            if (AtWord("end")) {
                ExpectWord("end");
                return;
            }
            if (AtWord("object")) {
                ReadObject(childRoot, nullptr, comp, depth + 1, created, nullptr);
                continue;
            }
            if (FPos >= FText.size()) Fail("Unexpected end of text");
            const String prop = Ident();
            Expect('=');
            const TPropValue value = Value(depth);
            // A property longer than On whose value is an identifier is an event. A binder that
            // returns false stops the load, and without a binder every name is accepted. The
            // binding is stored either way so it can be written back.
            if (prop.size() > 2 && prop.compare(0, 2, "On") == 0 && value.Kind == TPropValue::vkIdent) {
                if (FBinder && !FBinder(comp, prop, value.Str)) Fail("Handler " + value.Str + " not found");
                comp->EventBindings.emplace_back(prop, value);
                continue;
            }
            bool known = false;
            // A read error from a setter is thrown again with the current line number.
            try {
                known = comp->SetProperty(prop, value);
            } catch (const EReadError& e) {
                Fail(prop + ": " + e.Message());
            }
            // An identifier no setter took may name a component defined later: kept for the end.
            if (!known && value.Kind == TPropValue::vkIdent) {
                FFixups.push_back({comp, prop, value.Str, Line()});
                continue;
            }
            if (!known) Fail(NoProperty(comp, prop));
        }
    }

    // Only blanks and comments may follow the outer end.
    void End() {
        SkipSpace();
        if (FPos < FText.size()) Fail("Text after the last end");
    }

    // Component references, by name among the root's components (or the root itself).
    void ResolveFixups(TComponent* root) {
        for (const Fixup& f : FFixups) {
            TComponent* target = nullptr;
            if (root && f.name == root->Name())
                target = root;
            else if (root)
                target = root->FindComponent(f.name);
            if (target && f.comp->SetComponentProperty(f.prop, target)) continue;
            // Taking no component walks the class's tables, which note the names they take as
            // references; the load fails whatever the answer, so emptying a link does no harm.
            if (!target) f.comp->SetComponentProperty(f.prop, nullptr);
            const String where = "Form resource line " + std::to_string(f.line) + ": ";
            if (!IsComponentPropertyName(f.prop)) throw EReadError(where + NoProperty(f.comp, f.prop));
            if (!target) throw EReadError(where + "Component " + f.name + " not found for " + f.prop);
            throw EReadError(where + f.comp->ClassName() + "." + f.prop + " cannot refer to " + f.name +
                             ", a " + target->ClassName());
        }
        FFixups.clear();
    }

    [[noreturn]] void Fail(const String& what) {
        throw EReadError("Form resource line " + std::to_string(Line()) + ": " + what);
    }

private:
    static String NoProperty(const TComponent* comp, const String& prop) {
        return comp->ClassName() + " has no property " + prop;
    }

    struct Fixup {
        TComponent* comp;
        String prop;
        String name;
        int line;
    };
    std::vector<Fixup> FFixups;

    int Line() const {
        int line = 1;
        for (std::size_t i = 0; i < FPos && i < FText.size(); ++i)
            if (FText[i] == '\n') ++line;
        return line;
    }

    // Skips whitespace and // comments up to the end of their line.
    void SkipSpace() {
        while (FPos < FText.size()) {
            const char c = FText[FPos];
            if (c == '/' && FPos + 1 < FText.size() && FText[FPos + 1] == '/') {
                while (FPos < FText.size() && FText[FPos] != '\n')
                    ++FPos;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++FPos;
            } else {
                break;
            }
        }
    }

    int Peek() {
        SkipSpace();
        // Returns -1 at the end of the text. Otherwise the character is returned as unsigned, so
        // bytes above 127 are not negative.
        return FPos < FText.size() ? static_cast<unsigned char>(FText[FPos]) : -1;
    }

    void Expect(char c) {
        if (Peek() != static_cast<unsigned char>(c)) Fail(String("'") + c + "' expected");
        ++FPos;
    }

    // Digits and dots are allowed after the first character, so a dotted name such as Font.Name is
    // read as one identifier.
    static bool IdentChar(char c, bool first) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
               (!first && (std::isdigit(static_cast<unsigned char>(c)) || c == '.'));
    }

    String Ident() {
        SkipSpace();
        const std::size_t start = FPos;
        if (FPos >= FText.size() || !IdentChar(FText[FPos], true)) Fail("Identifier expected");
        while (FPos < FText.size() && IdentChar(FText[FPos], false))
            ++FPos;
        return FText.substr(start, FPos - start);
    }

    // Matches whole words only: at "endless" the word "end" does not match.
    bool AtWord(const char* w) {
        SkipSpace();
        const String word(w);
        if (FText.compare(FPos, word.size(), word) != 0) return false;
        const std::size_t after = FPos + word.size();
        return after >= FText.size() || !IdentChar(FText[after], false);
    }

    void ExpectWord(const char* w) {
        if (!AtWord(w)) Fail(String("'") + w + "' expected");
        FPos += String(w).size();
    }

    // Quoted parts and #codes join when they touch or when '+' stands between them; parts
    // separated by blanks alone are separate values (items of a list).
    String StringPart() {
        String out;
        SkipSpace();
        for (;;) {
            if (FPos < FText.size() && FText[FPos] == '\'') {
                ++FPos;
                for (;;) {
                    if (FPos >= FText.size() || FText[FPos] == '\n') Fail("Unterminated string");
                    if (FText[FPos] == '\'') {
                        if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                            out += '\'';
                            FPos += 2;
                            continue;
                        }
                        ++FPos;
                        break;
                    }
                    out += FText[FPos++];
                }
            } else if (FPos < FText.size() && FText[FPos] == '#') {
                ++FPos;
                long code = 0;
                int digits = 0;
                while (FPos < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FPos])) &&
                       digits < 4) {
                    code = code * 10 + (FText[FPos++] - '0');
                    ++digits;
                }
                if (digits == 0 || code > 255) Fail("Invalid character code");
                out += static_cast<char>(code);
            } else {
                return out;
            }
            if (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) continue;
            // Without a '+', the cursor goes back to just after the part, so the blanks before the
            // next list item are left for the caller.
            const std::size_t afterPart = FPos;
            SkipSpace();
            if (FPos < FText.size() && FText[FPos] == '+') {
                ++FPos;
                SkipSpace();
                if (FPos >= FText.size() || (FText[FPos] != '\'' && FText[FPos] != '#'))
                    Fail("String expected");
            } else {
                FPos = afterPart;
                return out;
            }
        }
    }

    // Any dot or e in the scan makes the value a float. A sign is accepted only at the start. used
    // must cover the whole scan, so text such as 1.2.3 fails. logic_error catches both the
    // invalid-argument and the out-of-range errors of stoll and stod.
    TPropValue Number() {
        const std::size_t start = FPos;
        if (FText[FPos] == '-' || FText[FPos] == '+') ++FPos;
        bool isFloat = false;
        while (FPos < FText.size() && (std::isdigit(static_cast<unsigned char>(FText[FPos])) ||
                                       FText[FPos] == '.' || FText[FPos] == 'e' || FText[FPos] == 'E')) {
            if (!std::isdigit(static_cast<unsigned char>(FText[FPos]))) isFloat = true;
            ++FPos;
        }
        const String t = FText.substr(start, FPos - start);
        TPropValue v;
        try {
            std::size_t used = 0;
            if (isFloat) {
                v.Kind = TPropValue::vkFloat;
                v.Float = std::stod(t, &used);
            } else {
                v.Int = std::stoll(t, &used);
            }
            if (used != t.size()) Fail("Invalid number " + t);
        } catch (const std::logic_error&) {
            Fail("Invalid number " + t);
        }
        return v;
    }

    TPropValue Value(int depth) {
        if (depth > kMaxDepth) Fail("Values nested too deeply");
        const int c = Peek();
        if (c == '\'' || c == '#') return TPropValue::FromString(StringPart());
        if (c == '-' || c == '+' || (c >= '0' && c <= '9')) return Number();
        // A set is a comma-separated list of identifiers, and [] is an empty set.
        if (c == '[') {
            ++FPos;
            TPropValue v;
            v.Kind = TPropValue::vkSet;
            if (Peek() == ']') {
                ++FPos;
                return v;
            }
            for (;;) {
                v.Set.push_back(Ident());
                if (Peek() == ',') {
                    ++FPos;
                    continue;
                }
                Expect(']');
                return v;
            }
        }
        // List items are separated by blanks, and each item may be any value, including another
        // list.
        if (c == '(') {
            ++FPos;
            TPropValue v;
            v.Kind = TPropValue::vkList;
            while (Peek() != ')') {
                if (Peek() < 0) Fail("')' expected");
                v.List.push_back(Value(depth + 1));
            }
            ++FPos;
            return v;
        }
        // Hex digits are read in pairs, high nibble first, with blanks allowed anywhere between
        // them. Example: {0A ff} gives bytes 10 and 255, since 'f' becomes 'F' - 'A' + 10 = 15.
        if (c == '{') {
            ++FPos;
            TPropValue v;
            v.Kind = TPropValue::vkBinary;
            int half = -1;
            for (;;) {
                SkipSpace();
                if (FPos >= FText.size()) Fail("'}' expected");
                const char h = FText[FPos++];
                if (h == '}') break;
                if (!std::isxdigit(static_cast<unsigned char>(h))) Fail("Invalid binary value");
                const int d =
                    std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::toupper(h) - 'A' + 10);
                if (half < 0) {
                    half = d;
                } else {
                    v.Binary.push_back(static_cast<Byte>(half * 16 + d));
                    half = -1;
                }
            }
            if (half >= 0) Fail("Odd number of hex digits");
            return v;
        }
        if (c >= 0 && IdentChar(static_cast<char>(c), true)) return TPropValue::FromIdent(Ident());
        Fail("Property value expected");
    }

    const String& FText;
    const TFormReader::EventBinder& FBinder;
    std::size_t FPos = 0;
};

void FinishLoading(TComponent* root, std::vector<TComponent*>& created) {
    for (TComponent* c : created)
        c->BeginLoading();
    root->EndLoading();
}

} // namespace

// Names are stored in lower case, so later lookups ignore case.
void NoteComponentPropertyName(const String& name) {
    ComponentPropertyNames().insert(LowerCase(name));
}

bool IsComponentPropertyName(const String& name) {
    return ComponentPropertyNames().count(LowerCase(name)) != 0;
}

// Registering a name again replaces its earlier factory.
void TFormReader::RegisterClass(const String& className, Factory factory) {
    Classes()[className] = std::move(factory);
}

bool TFormReader::IsRegistered(const String& className) {
    return Classes().count(className) != 0;
}

// The root stays in loading state for the whole parse. On failure, the components created are
// freed in reverse creation order, children before their parents, and the root leaves loading
// state before the error is thrown again.
void TFormReader::ReadRoot(const String& text, TComponent* root, const EventBinder& binder) {
    if (text.size() > kMaxText) throw EReadError("Form resource too large");
    Parser p(text, binder);
    std::vector<TComponent*> created;
    root->BeginLoading();
    try {
        p.ReadObject(root, root, nullptr, 0, created, nullptr);
        p.End();
        p.ResolveFixups(root);
    } catch (...) {
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            (*it)->Free();
        root->EndLoading();
        throw;
    }
    FinishLoading(root, created);
}

// The new root is handed to the owner only after the whole text has been read and its references
// resolved.
TComponent* TFormReader::ReadComponent(const String& text, TComponent* owner, const EventBinder& binder) {
    if (text.size() > kMaxText) throw EReadError("Form resource too large");
    Parser p(text, binder);
    std::vector<TComponent*> created;
    TComponent* root = nullptr;
    try {
        p.ReadObject(nullptr, nullptr, nullptr, 0, created, &root);
        p.End();
        p.ResolveFixups(root);
    } catch (...) {
        // Children are owned by the root: freeing it frees them.
        if (!created.empty()) created.front()->Free();
        throw;
    }
    if (owner && root) owner->InsertComponent(root);
    FinishLoading(root, created);
    return root;
}

namespace {

// Characters below 32 become #codes and all others are quoted, with apostrophes doubled. Example:
// a, newline, b becomes 'a'#10'b', which StringPart joins back together because the parts touch.
// An empty string is written as ''.
String Quote(const String& s) {
    String out;
    bool inQuote = false;
    for (unsigned char c : s) {
        if (c < 32) {
            if (inQuote) out += '\'', inQuote = false;
            out += '#' + std::to_string(c);
        } else {
            if (!inQuote) out += '\'', inQuote = true;
            if (c == '\'') out += '\'';
            out += static_cast<char>(c);
        }
    }
    if (inQuote) out += '\'';
    if (out.empty()) out = "''";
    return out;
}

String ValueText(const TPropValue& v) {
    static const char* hex = "0123456789ABCDEF";
    switch (v.Kind) {
    case TPropValue::vkInt:
        return std::to_string(v.Int);
    case TPropValue::vkFloat: {
        // std::to_string writes fixed notation with six decimals.
        String t = std::to_string(v.Float);
        return t;
    }
    case TPropValue::vkString:
        return Quote(v.Str);
    case TPropValue::vkIdent:
        return v.Str;
    case TPropValue::vkSet: {
        String t = "[";
        for (std::size_t i = 0; i < v.Set.size(); ++i)
            t += (i ? ", " : "") + v.Set[i];
        return t + "]";
    }
    case TPropValue::vkList: {
        String t = "(";
        // Items are separated by single blanks, which the parser reads as separate list values.
        for (std::size_t i = 0; i < v.List.size(); ++i)
            t += (i ? " " : "") + ValueText(v.List[i]);
        return t + ")";
    }
    case TPropValue::vkBinary: {
        String t = "{";
        for (Byte b : v.Binary)
            t += hex[b >> 4], t += hex[b & 15];
        return t + "}";
    }
    }
    return String();
}

// Each level is indented by two spaces. Properties come first, then event bindings, then child
// objects. An unnamed component is written as object Class.
void WriteObject(String& out, TComponent* c, const TComponent* root, int indent) {
    const String pad(static_cast<std::size_t>(indent) * 2, ' ');
    out += pad + "object " + (c->Name().empty() ? String() : c->Name() + ": ") + c->ClassName() + "\n";
    TPropList props;
    c->GetProperties(props);
    for (const auto& [name, value] : props)
        out += pad + "  " + name + " = " + ValueText(value) + "\n";
    for (const auto& [name, value] : c->EventBindings)
        out += pad + "  " + name + " = " + ValueText(value) + "\n";
    std::vector<TComponent*> kids;
    c->GetReadChildren(kids, root);
    for (TComponent* k : kids)
        WriteObject(out, k, root, indent + 1);
    out += pad + "end\n";
}

} // namespace

String WriteComponentText(TComponent* root) {
    String out;
    WriteObject(out, root, root, 0);
    return out;
}

} // namespace vd
