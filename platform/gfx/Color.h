/*
 * Colour values for the drawing layer: COLORREF packing helpers, the system colour indexes and
 * their TColor forms, and named class-library colours. A TColor built by SystemColor carries 0xFF
 * in its top byte; GetSysColor, ColorToRGB and ResolveColor turn it into a real colour through a
 * fixed table. RgbOf combines the lookup with a mask to the 24 colour bits, which is what pixel
 * writers store.
 */
#pragma once
// Colours: TColor is 0x00BBGGRR; a system colour is 0xFF000000 + its index.
#include "platform/gfx/GdiTypes.h"

#include <cstdint>

namespace vd {

using TColor = std::int32_t;

// Each argument is cut to its low byte, so RGB(0x12, 0x34, 0x56) is 0x563412 and RGB(256, 0, 0)
// has red 0.
constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(Byte(r)) | (COLORREF(Byte(g)) << 8) | (COLORREF(Byte(b)) << 16);
}
// The GetXValue functions read back the byte that RGB placed: red lowest, blue third.
constexpr Byte GetRValue(COLORREF c) {
    return Byte(c);
}
constexpr Byte GetGValue(COLORREF c) {
    return Byte(c >> 8);
}
constexpr Byte GetBValue(COLORREF c) {
    return Byte(c >> 16);
}

// SystemColor(COLOR_BTNFACE) is 0xFF00000F. As a signed TColor every system colour is negative.
constexpr TColor SystemColor(int index) {
    return TColor(0xFF000000u | DWord(index));
}

// System colour indexes.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
// Index 25 has no name here; numbering resumes at 26.
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;
// One past the highest index, so it counts the unnamed 25 as well.
constexpr int kSystemColorCount = 31;

// The fixed system colour table; unknown indexes give black.
COLORREF GetSysColor(int index);
// A system colour resolved through the table; any other value unchanged.
TColor ColorToRGB(TColor color);
// What the drawing calls paint with: system colours resolved, flag byte dropped.
COLORREF ResolveColor(COLORREF color);
// A class-library colour as the 24 bits a pixel gets: a system colour resolved, the top byte dropped.
inline COLORREF RgbOf(TColor color) {
    // clRed (0x0000FF) passes through as 0x0000FF. clBtnFace is looked up in the table first and
    // then masked.
    return static_cast<COLORREF>(ColorToRGB(color)) & 0xFFFFFF;
}

// Named colours use the 0x00BBGGRR order, so red sits in the low byte: clRed is 0x0000FF and
// clBlue is 0xFF0000.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
// clSilver and clLtGray share a value, as do clGray and clDkGray, so the two names compare equal.
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
// The top bytes 0x1F and 0x20 set clNone and clDefault apart from plain colours (top byte 0) and
// from system colours (top byte 0xFF).
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// Each of these equals 0xFF000000 plus its COLOR_ index.
constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SystemColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SystemColor(COLOR_MENU);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SystemColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SystemColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SystemColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);
constexpr TColor clHotLight = SystemColor(COLOR_HOTLIGHT);
constexpr TColor clGradientActiveCaption = SystemColor(COLOR_GRADIENTACTIVECAPTION);
constexpr TColor clGradientInactiveCaption = SystemColor(COLOR_GRADIENTINACTIVECAPTION);
constexpr TColor clMenuHighlight = SystemColor(COLOR_MENUHILIGHT);
constexpr TColor clMenuBar = SystemColor(COLOR_MENUBAR);

} // namespace vd
