#pragma once
// A record kept in one section of the skin's INI (the one Derived::Section() names): loading it
// and saving it are each one pass of its Exchange, then its AfterLoad where it has one.
#include "skin/store/SkinRecordIo.h"

namespace vd {

template <class Derived> class TskIniSection {
public:
    // Reads the section; every key missing from it takes its codec's default.
    void LoadFromIni(const TskMemIniFile& ini) {
        Derived& self = static_cast<Derived&>(*this);
        TskIniReader io(ini, self.Section());
        self.Exchange(io);
        if constexpr (requires { self.AfterLoad(); }) self.AfterLoad();
    }
    // Erases the section and writes every key that LoadFromIni reads.
    void SaveToIni(TskMemIniFile& ini) {
        Derived& self = static_cast<Derived&>(*this);
        TskIniWriter io(ini, self.Section());
        self.Exchange(io);
    }
};

} // namespace vd
