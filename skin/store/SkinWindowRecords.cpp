/*
 * Describes the keys of the skin colours, the popup-menu window and the hint window, each kept in
 * one fixed, upper-case section. Every Exchange is a single ordered list of keys, so the same
 * function serves both reading and writing. The colour defaults are the clsk constants that Reset
 * also assigns.
 */
#include "skin/store/SkinWindowRecords.h"

#include "skin/store/SkinIni.h"
#include "skin/store/SkinRecordKeys.h"

namespace vd {

// Uses the same constants that Exchange gives as defaults, so a record after Reset equals one
// loaded from an empty SKINCOLORS section.
void TskSkinColors::Reset() {
    cbtnface = clskBtnFace;
    cbtntext = clskBtnText;
    cwindow = clskWindow;
    cwindowtext = clskWindowText;
    chighlight = clskHighlight;
    chighlighttext = clskHighlightText;
    cbtnhighlight = clskBtnHighlight;
    cbtnshadow = clskBtnShadow;
}

void TskSkinColors::Exchange(TskIniExchange& io) {
    // Each key gets its own VD_KEYS_OR because each has a different default.
    VD_KEYS_OR(io.Color, clskBtnFace, cbtnface);
    VD_KEYS_OR(io.Color, clskBtnText, cbtntext);
    VD_KEYS_OR(io.Color, clskWindow, cwindow);
    VD_KEYS_OR(io.Color, clskWindowText, cwindowtext);
    VD_KEYS_OR(io.Color, clskHighlight, chighlight);
    VD_KEYS_OR(io.Color, clskHighlightText, chighlighttext);
    VD_KEYS_OR(io.Color, clskBtnHighlight, cbtnhighlight);
    VD_KEYS_OR(io.Color, clskBtnShadow, cbtnshadow);
}

void TskSkinColors::LoadFromIni(const TskMemIniFile& ini) {
    TskIniReader io(ini, "SKINCOLORS");
    Exchange(io);
}

void TskSkinColors::SaveToIni(TskMemIniFile& ini) {
    TskIniWriter io(ini, "SKINCOLORS");
    Exchange(io);
}

void TskDataSkinPopupWindow::Exchange(TskIniExchange& io) {
    // Both indexes read as -1 when absent, which matches the member initialisers.
    VD_KEYS_OR(io.Int, -1, windowpictureindex, maskpictureindex);
    io.Corners(lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint);
    VD_KEYS(io.Rect, itemsrect);
    VD_KEYS(io.Color, scrollmarkercolor, scrollmarkeractivecolor);
    // The keys go left, top, right, bottom, in this call's order rather than the order in which
    // the members are declared.
    io.Stretches(leftstretch, topstretch, rightstretch, bottomstretch);
}

void TskDataSkinPopupWindow::LoadFromIni(const TskMemIniFile& ini) {
    TskIniReader io(ini, "POPUPWINDOW");
    Exchange(io);
}

void TskDataSkinPopupWindow::SaveToIni(TskMemIniFile& ini) {
    TskIniWriter io(ini, "POPUPWINDOW");
    Exchange(io);
}

void TskDataSkinHintWindow::Exchange(TskIniExchange& io) {
    VD_KEYS_OR(io.Int, -1, windowpictureindex, maskpictureindex);
    io.Corners(lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint);
    VD_KEYS(io.Rect, clientrect);
    // The height read default here is 14 while the member starts at 12, so a read changes
    // fontheight even when the section has no fontheight key.
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    io.Stretches(leftstretch, topstretch, rightstretch, bottomstretch);
}

void TskDataSkinHintWindow::LoadFromIni(const TskMemIniFile& ini) {
    TskIniReader io(ini, "HINTWINDOW");
    Exchange(io);
}

void TskDataSkinHintWindow::SaveToIni(TskMemIniFile& ini) {
    TskIniWriter io(ini, "HINTWINDOW");
    Exchange(io);
}

} // namespace vd
