#include "skin/store/SkinControlRecords.h"

#include "skin/store/SkinIni.h"
#include "skin/store/SkinRecordFactory.h"
#include "skin/store/SkinRecordKeys.h"

namespace vd {

namespace {

void UpDownButtons(TskIniExchange& io, TRect& up, TRect& activeUp, TRect& downUp, TRect& down,
                   TRect& activeDown, TRect& downDown) {
    io.Rect("upbuttonrect", up);
    io.Rect("activeupbuttonrect", activeUp);
    io.Rect("downupbuttonrect", downUp);
    io.Rect("downbuttonrect", down);
    io.Rect("activedownbuttonrect", activeDown);
    io.Rect("downdownbuttonrect", downDown);
}

// An empty skin rectangle means the skin lacks that part; the fallback stands in for it.
TRect Or(const TRect& r, const TRect& fallback) {
    return r.Width() <= 0 || r.Height() <= 0 ? fallback : r;
}

} // namespace

void TskDataSkinControl::LoadFromIni(const TskMemIniFile& ini) {
    TskIniReader io(ini, IDName);
    Exchange(io);
}

void TskDataSkinControl::SaveToIni(TskMemIniFile& ini) {
    TskIniWriter io(ini, IDName);
    Exchange(io);
}

void TskDataSkinControl::Exchange(TskIniExchange& io) {
    VD_KEYS_OR(io.Int, -1, pictureindex, maskpictureindex);
    VD_KEYS(io.Rect, skinrect);
}

void TskDataSkinCustomControl::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    io.Corners(lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint);
    VD_KEYS(io.Rect, clientrect);
    io.Stretches(leftstretch, topstretch, rightstretch, bottomstretch);
    VD_KEYS(io.Bool, stretcheffect);
}

void TskDataSkinPanelControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS_OR(io.Int, -1, bgpictureindex);
    VD_KEYS(io.Rect, captionrect);
    VD_KEYS(io.Align, alignment);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Rect, checkimagerect, uncheckimagerect, markframerect, framerect, frametextrect);
    VD_KEYS_OR(io.Int, 0, frameleftoffset, framerightoffset);
    VD_KEYS(io.Rect, gripperrect);
    VD_KEYS(io.Bool, grippertransparent);
    VD_KEYS(io.Color, grippertransparentcolor);
}

void TskDataSkinExPanelControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, rollhskinrect, rollvskinrect);
    VD_KEYS_OR(io.Int, 0, rollleftoffset, rollrightoffset, rolltopoffset, rollbottomoffset);
    VD_KEYS(io.Rect, rollvcaptionrect, rollhcaptionrect, closebuttonrect, closebuttonactiverect,
            closebuttondownrect, hrollbuttonrect, hrollbuttonactiverect, hrollbuttondownrect,
            hrestorebuttonrect, hrestorebuttonactiverect, hrestorebuttondownrect, vrollbuttonrect,
            vrollbuttonactiverect, vrollbuttondownrect, vrestorebuttonrect, vrestorebuttonactiverect,
            vrestorebuttondownrect, captionrect);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
}

void TskDataSkinButtonControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, activefontcolor, downfontcolor, disabledfontcolor);
    VD_KEYS(io.Rect, activeskinrect, downskinrect, disabledskinrect);
    VD_KEYS(io.Bool, morphing);
    VD_KEYS(io.Morph, morphkind);
    VD_KEYS(io.Rect, animateskinrect);
    VD_KEYS_OR(io.Int, 0, framecount);
    VD_KEYS_OR(io.Int, 25, animateinterval);
    VD_KEYS(io.Bool, showfocus);
    VD_KEYS(io.Rect, menumarkerflatrect, menumarkerrect, menumarkeractiverect, menumarkerdownrect);
    VD_KEYS(io.Color, menumarkertransparentcolor);
}

TskDataSkinButtonControl TskDataSkinButtonControl::Resolved() const {
    TskDataSkinButtonControl r = *this;
    r.activeskinrect = Or(activeskinrect, skinrect);
    r.downskinrect = Or(downskinrect, r.activeskinrect);
    r.menumarkeractiverect = Or(menumarkeractiverect, menumarkerrect);
    r.menumarkerdownrect = Or(menumarkerdownrect, r.menumarkeractiverect);
    r.menumarkerflatrect = Or(menumarkerflatrect, menumarkerrect);
    return r;
}

void TskDataSkinMenuButtonControl::Exchange(TskIniExchange& io) {
    TskDataSkinButtonControl::Exchange(io);
    VD_KEYS(io.Rect, trackbuttonrect);
}

TskDataSkinMenuButtonControl TskDataSkinMenuButtonControl::Resolved() const {
    TskDataSkinMenuButtonControl r = *this;
    static_cast<TskDataSkinButtonControl&>(r) = TskDataSkinButtonControl::Resolved();
    return r;
}

void TskDataSkinCheckRadioControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, activefontcolor, unenabledfontcolor, framefontcolor);
    VD_KEYS(io.Rect, activeskinrect, checkimagearea, textarea, checkimagerect, uncheckimagerect,
            activecheckimagerect, activeuncheckimagerect, unenabledcheckimagerect, unenableduncheckimagerect);
    VD_KEYS(io.Bool, morphing);
    VD_KEYS(io.Morph, morphkind);
}

TskDataSkinCheckRadioControl TskDataSkinCheckRadioControl::Resolved() const {
    TskDataSkinCheckRadioControl r = *this;
    r.activeskinrect = Or(activeskinrect, skinrect);
    r.activecheckimagerect = Or(activecheckimagerect, checkimagerect);
    r.activeuncheckimagerect = Or(activeuncheckimagerect, uncheckimagerect);
    r.unenabledcheckimagerect = Or(unenabledcheckimagerect, checkimagerect);
    r.unenableduncheckimagerect = Or(unenableduncheckimagerect, uncheckimagerect);
    return r;
}

void TskDataSkinGaugeControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, progressarea, progressrect);
    VD_KEYS_OR(io.Int, 0, beginoffset, endoffset);
    VD_KEYS(io.Bool, vertical);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Bool, progresstransparent);
    VD_KEYS(io.Color, progresstransparentcolor);
    VD_KEYS(io.Bool, progressstretch);
}

void TskDataSkinSplitterControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, gripperrect);
    VD_KEYS(io.Bool, grippertransparent);
    VD_KEYS(io.Color, grippertransparentcolor);
}

void TskDataSkinTrackBarControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, trackarea, buttonrect, activebuttonrect);
    VD_KEYS(io.Bool, vertical, buttontransparent);
    VD_KEYS(io.Color, buttontransparentcolor);
}

void TskDataSkinLabelControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
}

void TskDataSkinStdLabelControl::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS_OR(io.Color, 0xFF0000, activefontcolor);
}

void TskDataSkinUpDownControl::Exchange(TskIniExchange& io) {
    auto zero = [this] {
        lefttoppoint = righttoppoint = leftbottompoint = rightbottompoint = TPoint{};
        clientrect = TRect{};
    };
    // The up-down face is never composed, so its corner geometry is always empty.
    if (io.Writing()) zero();
    TskDataSkinCustomControl::Exchange(io);
    UpDownButtons(io, upbuttonrect, activeupbuttonrect, downupbuttonrect, downbuttonrect,
                  activedownbuttonrect, downdownbuttonrect);
    zero();
}

TskDataSkinUpDownControl TskDataSkinUpDownControl::Resolved() const {
    TskDataSkinUpDownControl r = *this;
    r.downupbuttonrect = Or(downupbuttonrect, activeupbuttonrect);
    r.downdownbuttonrect = Or(downdownbuttonrect, activedownbuttonrect);
    return r;
}

void TskDataSkinGridControl::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    VD_KEYS(io.Rect, fixedcellrect, selectcellrect, focuscellrect);
    VD_KEYS_OR(io.Int, 0, fixedcellleftoffset, fixedcellrightoffset);
    VD_KEYS(io.Rect, fixedcelltextrect);
    VD_KEYS_OR(io.Int, 0, cellleftoffset, cellrightoffset);
    VD_KEYS(io.Rect, celltextrect);
    VD_KEYS(io.Color, linescolor, bgcolor);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, selectfontcolor, focusfontcolor);
    VD_KEYS_OR(io.Str, "Arial", fixedfontname);
    VD_KEYS_OR(io.Int, 14, fixedfontheight);
    VD_KEYS(io.Style, fixedfontstyle);
    VD_KEYS(io.Color, fixedfontcolor);
    VD_KEYS(io.Bool, cellstretcheffect, fixedcellstretcheffect, showfocus);
}

TskDataSkinGridControl TskDataSkinGridControl::Resolved() const {
    TskDataSkinGridControl r = *this;
    r.selectcellrect = Or(selectcellrect, focuscellrect);
    r.focuscellrect = Or(focuscellrect, r.selectcellrect);
    return r;
}

void TskDataSkinTabControl::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    VD_KEYS(io.Rect, tabrect, activetabrect, focustabrect, mouseintabrect, clientrect);
    VD_KEYS_OR(io.Int, -1, bgpictureindex);
    io.Corners(lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint);
    VD_KEYS_OR(io.Int, 0, tableftoffset, tabrightoffset);
    VD_KEYS(io.Rect, tabsbgrect);
    VD_KEYS(io.Bool, tabstretcheffect);
    io.Stretches(leftstretch, topstretch, rightstretch, bottomstretch);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, activefontcolor, focusfontcolor, mouseinfontcolor);
    VD_KEYS_OR(io.Str, "", updown);
    VD_KEYS(io.Bool, showfocus);
    VD_KEYS_OR(io.Int, 0, focusoffsetx, focusoffsety);
}

TRect TskDataSkinTabControl::ClientPiece() const {
    return {skinrect.Left + clientrect.Left, skinrect.Top + clientrect.Top, skinrect.Left + clientrect.Right,
            skinrect.Top + clientrect.Bottom};
}

TskDataSkinTabControl TskDataSkinTabControl::Resolved() const {
    TskDataSkinTabControl r = *this;
    r.activetabrect = Or(activetabrect, tabrect);
    // The focused tab falls back to the active picture as the skin gives it, not to the plain tab.
    r.focustabrect = Or(focustabrect, activetabrect);
    r.tabsbgrect = Or(tabsbgrect, ClientPiece());
    return r;
}

void TskDataSkinMainMenuBar::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    VD_KEYS(io.Rect, itemsrect);
    VD_KEYS_OR(io.Str, "", menubaritem, closebutton, minbutton, maxbutton, sysmenubutton);
    VD_KEYS(io.Color, trackmarkcolor, trackmarkactivecolor);
}

void TskDataSkinControlBar::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, itemrect);
    VD_KEYS_OR(io.Int, -1, bgpictureindex);
    VD_KEYS(io.Rect, hgriprect, vgriprect);
    VD_KEYS_OR(io.Int, 0, gripoffset1, gripoffset2);
}

void TskDataSkinEditControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, activeskinrect);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, disabledfontcolor, activefontcolor);
    VD_KEYS(io.Rect, buttonrect, activebuttonrect, downbuttonrect, unenabledbuttonrect);
}

TskDataSkinEditControl TskDataSkinEditControl::Resolved() const {
    TskDataSkinEditControl r = *this;
    r.activeskinrect = Or(activeskinrect, skinrect);
    r.downbuttonrect = Or(downbuttonrect, activebuttonrect);
    return r;
}

void TskDataSkinMemoControl::Exchange(TskIniExchange& io) {
    TskDataSkinEditControl::Exchange(io);
    VD_KEYS(io.Color, bgcolor, activebgcolor);
}

void TskDataSkinListBox::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, itemrect, activeitemrect, focusitemrect);
    VD_KEYS_OR(io.Int, 0, itemleftoffset, itemrightoffset);
    VD_KEYS(io.Rect, itemtextrect);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, activefontcolor, focusfontcolor);
    VD_KEYS(io.Rect, captionrect);
    VD_KEYS_OR(io.Str, "Arial", captionfontname);
    VD_KEYS_OR(io.Int, 14, captionfontheight);
    VD_KEYS(io.Style, captionfontstyle);
    VD_KEYS(io.Color, captionfontcolor);
    UpDownButtons(io, upbuttonrect, activeupbuttonrect, downupbuttonrect, downbuttonrect,
                  activedownbuttonrect, downdownbuttonrect);
    VD_KEYS(io.Rect, checkbuttonrect, activecheckbuttonrect, downcheckbuttonrect);
    VD_KEYS_OR(io.Str, "vscrollbar", vscrollbarname);
    VD_KEYS_OR(io.Str, "hscrollbar", hscrollbarname);
    VD_KEYS_OR(io.Str, "bothhscrollbar", bothhscrollbarname);
    VD_KEYS(io.Bool, showfocus);
}

TskDataSkinListBox TskDataSkinListBox::Resolved() const {
    TskDataSkinListBox r = *this;
    r.activeitemrect = Or(activeitemrect, itemrect);
    r.focusitemrect = Or(focusitemrect, itemrect);
    r.downupbuttonrect = Or(downupbuttonrect, activeupbuttonrect);
    r.downdownbuttonrect = Or(downdownbuttonrect, activedownbuttonrect);
    r.downcheckbuttonrect = Or(downcheckbuttonrect, activecheckbuttonrect);
    return r;
}

void TskDataSkinCheckListBox::Exchange(TskIniExchange& io) {
    TskDataSkinListBox::Exchange(io);
    VD_KEYS(io.Rect, itemcheckrect, checkimagerect, uncheckimagerect);
}

TskDataSkinCheckListBox TskDataSkinCheckListBox::Resolved() const {
    TskDataSkinCheckListBox r = *this;
    static_cast<TskDataSkinListBox&>(r) = TskDataSkinListBox::Resolved();
    return r;
}

void TskDataSkinComboBox::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, activeskinrect, itemrect, activeitemrect, focusitemrect);
    VD_KEYS_OR(io.Int, 0, itemleftoffset, itemrightoffset);
    VD_KEYS(io.Rect, itemtextrect);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, focusfontcolor, activefontcolor);
    VD_KEYS_OR(io.Str, "", listboxname);
    VD_KEYS(io.Rect, buttonrect, activebuttonrect, downbuttonrect, unenabledbuttonrect);
    VD_KEYS(io.Bool, itemstretcheffect, focusitemstretcheffect, showfocus);
}

TskDataSkinComboBox TskDataSkinComboBox::Resolved() const {
    TskDataSkinComboBox r = *this;
    r.focusitemrect = Or(focusitemrect, itemrect);
    return r;
}

void TskDataSkinScrollBarControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, trackarea);
    UpDownButtons(io, upbuttonrect, activeupbuttonrect, downupbuttonrect, downbuttonrect,
                  activedownbuttonrect, downdownbuttonrect);
    VD_KEYS(io.Rect, thumbrect, activethumbrect, downthumbrect);
    VD_KEYS_OR(io.Int, 0, thumboffset1, thumboffset2);
    VD_KEYS(io.Bool, thumbtransparent);
    VD_KEYS(io.Color, thumbtransparentcolor);
    VD_KEYS(io.Rect, glyphrect, activeglyphrect, downglyphrect);
}

TskDataSkinScrollBarControl TskDataSkinScrollBarControl::Resolved() const {
    TskDataSkinScrollBarControl r = *this;
    r.downupbuttonrect = Or(downupbuttonrect, activeupbuttonrect);
    r.downdownbuttonrect = Or(downdownbuttonrect, activedownbuttonrect);
    r.activethumbrect = Or(activethumbrect, thumbrect);
    r.downthumbrect = Or(downthumbrect, r.activethumbrect);
    r.activeglyphrect = Or(activeglyphrect, glyphrect);
    r.downglyphrect = Or(downglyphrect, r.activeglyphrect);
    return r;
}

void TskDataSkinSpinEditControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, activeskinrect);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, activefontcolor, disabledfontcolor);
    UpDownButtons(io, upbuttonrect, activeupbuttonrect, downupbuttonrect, downbuttonrect,
                  activedownbuttonrect, downdownbuttonrect);
}

TskDataSkinSpinEditControl TskDataSkinSpinEditControl::Resolved() const {
    TskDataSkinSpinEditControl r = *this;
    r.downupbuttonrect = Or(downupbuttonrect, activeupbuttonrect);
    r.downdownbuttonrect = Or(downdownbuttonrect, activedownbuttonrect);
    return r;
}

void TskDataSkinScrollBoxControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS_OR(io.Int, -1, bgpictureindex);
}

void TskDataSkinTextViewBase::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, bgcolor);
}

void TskDataSkinBevel::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    VD_KEYS(io.Color, lightcolor, darkcolor);
}

void TskDataSkinSlider::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    VD_KEYS(io.Color, bgcolor);
    VD_KEYS(io.Rect, hrulerrect, hthumbrect, vrulerrect, vthumbrect);
    VD_KEYS_OR(io.Int, 0, edgesize);
    VD_KEYS(io.Color, pointscolor);
}

namespace {

template <class T> constexpr auto Make = MakeRecord<TskDataSkinControl, T>;

constexpr TskRecordKind<TskDataSkinControl> kKinds[] = {
    {"panel", Make<TskDataSkinPanelControl>},
    {"expanel", Make<TskDataSkinExPanelControl>},
    {"menubutton", Make<TskDataSkinMenuButtonControl>},
    {"button", Make<TskDataSkinButtonControl>},
    {"checkradio", Make<TskDataSkinCheckRadioControl>},
    {"gauge", Make<TskDataSkinGaugeControl>},
    {"splitter", Make<TskDataSkinSplitterControl>},
    {"trackbar", Make<TskDataSkinTrackBarControl>},
    {"label", Make<TskDataSkinLabelControl>},
    {"stdlabel", Make<TskDataSkinStdLabelControl>},
    {"updown", Make<TskDataSkinUpDownControl>},
    {"grid", Make<TskDataSkinGridControl>},
    {"tab", Make<TskDataSkinTabControl>},
    {"mainmenubar", Make<TskDataSkinMainMenuBar>},
    {"controlbar", Make<TskDataSkinControlBar>},
    {"memo", Make<TskDataSkinMemoControl>},
    {"edit", Make<TskDataSkinEditControl>},
    {"checklistbox", Make<TskDataSkinCheckListBox>},
    {"listbox", Make<TskDataSkinListBox>},
    {"combobox", Make<TskDataSkinComboBox>},
    {"scrollbar", Make<TskDataSkinScrollBarControl>},
    {"spinedit", Make<TskDataSkinSpinEditControl>},
    {"scrollbox", Make<TskDataSkinScrollBoxControl>},
    {"treeview", Make<TskDataSkinTreeView>},
    {"bevel", Make<TskDataSkinBevel>},
    {"slider", Make<TskDataSkinSlider>},
    {"listview", Make<TskDataSkinListView>},
    {"richedit", Make<TskDataSkinRichEdit>},
};

} // namespace

std::unique_ptr<TskDataSkinControl> CreateControlRecord(std::string_view kind, const String& name) {
    return CreateRecord(kKinds, kind, name);
}

} // namespace vd
