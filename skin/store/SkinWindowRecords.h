/*
 * Each of the three records names a fixed section through a static Section(), and TskIniSection
 * drives one Exchange pass for loading or saving. None of them declares AfterLoad, so a load is
 * that single pass and nothing else.
 */
#pragma once
// The skin's eight colours and the records of popup-menu and hint windows.
#include "platform/rtl/String.h"
#include "skin/store/Forward.h"
#include "skin/store/SkinIniSection.h"
#include "skin/store/SkinTypes.h"

#include <string_view>

namespace vd {

class TskSkinColors : public TskIniSection<TskSkinColors> {
public:
    // Static, since every skin keeps its colours in this one section.
    static std::string_view Section() { return "SKINCOLORS"; }
    // Sets the system colours.
    void Reset();

    // All are zero until Reset or a load assigns them.
    TskColor cbtnface = 0, cbtntext = 0, cwindow = 0, cwindowtext = 0, chighlight = 0, chighlighttext = 0,
             cbtnhighlight = 0, cbtnshadow = 0;

private:
    // Lets TskIniSection call the private Exchange.
    friend class TskIniSection<TskSkinColors>;
    void Exchange(TskIniExchange& io);
};

class TskDataSkinPopupWindow : public TskIniSection<TskDataSkinPopupWindow> {
public:
    static std::string_view Section() { return "POPUPWINDOW"; }

    // -1 is also the read default for both keys, so an unloaded record and one loaded from a
    // section without them agree.
    int windowpictureindex = -1, maskpictureindex = -1;
    TPoint lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
    TRect itemsrect;
    TskColor scrollmarkercolor = 0, scrollmarkeractivecolor = 0;
    // Declared left, right, top, bottom, whereas the keys are exchanged left, top, right, bottom;
    // the section's order follows the exchange.
    bool leftstretch = false, rightstretch = false, topstretch = false, bottomstretch = false;

private:
    friend class TskIniSection<TskDataSkinPopupWindow>;
    void Exchange(TskIniExchange& io);
};

class TskDataSkinHintWindow : public TskIniSection<TskDataSkinHintWindow> {
public:
    static std::string_view Section() { return "HINTWINDOW"; }

    int windowpictureindex = -1, maskpictureindex = -1;
    TPoint lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
    TRect clientrect;
    String fontname = "Arial";
    int fontheight = 12; // 14 once a HINTWINDOW section has been read
    TskFontStyles fontstyle = 0;
    TskColor fontcolor = 0;
    bool leftstretch = false, rightstretch = false, topstretch = false, bottomstretch = false;

private:
    friend class TskIniSection<TskDataSkinHintWindow>;
    void Exchange(TskIniExchange& io);
};

} // namespace vd
