#pragma once
// The proof that every published property reads from a form resource: each row sets one
// property to a value other than its default, then reads it back through the class's own getter
// (or looks for the effect it must have). A setter that ignores its value fails its row; a row
// whose check already holds on a fresh object fails too, since it could not catch that.
#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormReader.h"

#include <functional>
#include <string>
#include <vector>

namespace vd::test {

using TArrived = std::function<bool(TComponent&)>;

struct TPublished {
    const char* Class;
    std::string Line;
    TArrived Arrived;
};

namespace published {

template <class M> struct MemberOf;
template <class R, class C> struct MemberOf<R C::*> { using Class = C; };

// Applies f to the object as a C; false for an object of another class.
template <class C, class F> TArrived On(F f) {
    return [=](TComponent& object) {
        auto* o = dynamic_cast<C*>(&object);
        return o && f(*o);
    };
}

} // namespace published

// A getter method or a data member of the class equals want.
template <class Access, class V> TArrived Is(Access access, V want) {
    using C = typename published::MemberOf<Access>::Class;
    return published::On<C>([=](C& o) { return std::invoke(access, o) == want; });
}

// The same through any callable on the object as a C (a font's part, an item, ...).
template <class C, class F, class V> TArrived IsBy(F f, V want) {
    return published::On<C>([=](C& o) { return f(o) == want; });
}

// A getter or a member that refers to the component of that name.
template <class Access> TArrived Names(Access access, std::string name) {
    using C = typename published::MemberOf<Access>::Class;
    return published::On<C>([=](C& o) {
        const TComponent* linked = std::invoke(access, o);
        return linked && linked->Name() == name;
    });
}

// A part of a font property (&TFont::Name, &TFont::Height, ...) equals want.
template <class Access, class Part, class V> TArrived FontIs(Access font, Part part, V want) {
    using C = typename published::MemberOf<Access>::Class;
    return published::On<C>([=](C& o) { return std::invoke(part, std::invoke(font, o)) == want; });
}

// A new form named F (prepared by the caller's own components first) with the objects of the
// text read into it; freed again when the read fails, else the caller frees it.
inline TForm* ReadTestForm(const std::string& objects, const std::function<void(TForm&)>& prepare = {}) {
    auto* form = new TForm(Application);
    form->SetName("F");
    if (prepare) prepare(*form);
    try {
        TFormReader::ReadRoot("object F: TForm\n" + objects + "end\n", form);
    } catch (...) {
        form->Free();
        throw;
    }
    return form;
}

// Reads a form holding "object C: <Class>" with the given lines; the caller frees it.
using TReadForm = std::function<TForm*(const std::string& objectText)>;

inline std::string ObjectText(const TPublished& p, bool withLine) {
    return std::string("  object C: ") + p.Class + "\n" +
           (withLine ? std::string("    ") + p.Line + "\n" : "") + "  end\n";
}

// What went wrong, one text per row.
inline std::vector<std::string> CheckPublished(const std::vector<TPublished>& rows, const TReadForm& read) {
    std::vector<std::string> failed;
    for (const TPublished& p : rows) {
        const std::string where = std::string(p.Class) + "." + p.Line + ": ";
        try {
            TForm* fresh = read(ObjectText(p, false));
            TComponent* c = fresh->FindComponent("C");
            const bool already = c && p.Arrived(*c);
            fresh->Free();
            if (already) {
                failed.push_back(where + "holds before the line is read");
                continue;
            }
            TForm* form = read(ObjectText(p, true));
            c = form->FindComponent("C");
            const bool arrived = c && p.Arrived(*c);
            form->Free();
            if (!arrived) failed.push_back(where + "read, but the value did not arrive");
        } catch (const Exception& e) {
            failed.push_back(where + e.Message());
        }
    }
    return failed;
}

} // namespace vd::test
