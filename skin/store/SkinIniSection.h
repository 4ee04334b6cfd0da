#pragma once
// A record kept in one fixed section of the skin's INI (Derived::kSection): loading it and saving
// it are each one pass of its Exchange.
#include "skin/store/SkinRecordIo.h"

namespace vd {

template <class Derived> class TskIniSection {
public:
    void LoadFromIni(const TskMemIniFile& ini) {
        TskIniReader io(ini, Derived::kSection);
        static_cast<Derived*>(this)->Exchange(io);
    }
    // Erases the section and writes every key that LoadFromIni reads.
    void SaveToIni(TskMemIniFile& ini) {
        TskIniWriter io(ini, Derived::kSection);
        static_cast<Derived*>(this)->Exchange(io);
    }
};

} // namespace vd
