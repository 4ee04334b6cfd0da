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
    io.Rect("skinrect", skinrect);
}

void TskDataSkinCustomControl::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    io.Corners(lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint);
    io.Rect("clientrect", clientrect);
    io.Stretches(leftstretch, topstretch, rightstretch, bottomstretch);
    io.Bool("stretcheffect", stretcheffect);
}

void TskDataSkinPanelControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    io.Int("bgpictureindex", bgpictureindex, -1);
    io.Rect("captionrect", captionrect);
    io.Align("alignment", alignment);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Rect, checkimagerect, uncheckimagerect, markframerect, framerect, frametextrect);
    VD_KEYS_OR(io.Int, 0, frameleftoffset, framerightoffset);
    io.Rect("gripperrect", gripperrect);
    io.Bool("grippertransparent", grippertransparent);
    io.Color("grippertransparentcolor", grippertransparentcolor);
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
    io.Bool("morphing", morphing);
    io.Morph("morphkind", morphkind);
    io.Rect("animateskinrect", animateskinrect);
    io.Int("framecount", framecount, 0);
    io.Int("animateinterval", animateinterval, 25);
    io.Bool("showfocus", showfocus);
    VD_KEYS(io.Rect, menumarkerflatrect, menumarkerrect, menumarkeractiverect, menumarkerdownrect);
    io.Color("menumarkertransparentcolor", menumarkertransparentcolor);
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
    io.Rect("trackbuttonrect", trackbuttonrect);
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
    io.Bool("morphing", morphing);
    io.Morph("morphkind", morphkind);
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
    io.Bool("vertical", vertical);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    io.Bool("progresstransparent", progresstransparent);
    io.Color("progresstransparentcolor", progresstransparentcolor);
    io.Bool("progressstretch", progressstretch);
}

void TskDataSkinSplitterControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    io.Rect("gripperrect", gripperrect);
    io.Bool("grippertransparent", grippertransparent);
    io.Color("grippertransparentcolor", grippertransparentcolor);
}

void TskDataSkinTrackBarControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, trackarea, buttonrect, activebuttonrect);
    VD_KEYS(io.Bool, vertical, buttontransparent);
    io.Color("buttontransparentcolor", buttontransparentcolor);
}

void TskDataSkinLabelControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
}

void TskDataSkinStdLabelControl::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    io.Color("activefontcolor", activefontcolor, 0xFF0000);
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
    io.Rect("fixedcelltextrect", fixedcelltextrect);
    VD_KEYS_OR(io.Int, 0, cellleftoffset, cellrightoffset);
    io.Rect("celltextrect", celltextrect);
    VD_KEYS(io.Color, linescolor, bgcolor);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, selectfontcolor, focusfontcolor);
    io.Str("fixedfontname", fixedfontname, "Arial");
    io.Int("fixedfontheight", fixedfontheight, 14);
    io.Style("fixedfontstyle", fixedfontstyle);
    io.Color("fixedfontcolor", fixedfontcolor);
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
    io.Int("bgpictureindex", bgpictureindex, -1);
    io.Corners(lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint);
    VD_KEYS_OR(io.Int, 0, tableftoffset, tabrightoffset);
    io.Rect("tabsbgrect", tabsbgrect);
    io.Bool("tabstretcheffect", tabstretcheffect);
    io.Stretches(leftstretch, topstretch, rightstretch, bottomstretch);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, activefontcolor, focusfontcolor, mouseinfontcolor);
    io.Str("updown", updown, "");
    io.Bool("showfocus", showfocus);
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
    io.Rect("itemsrect", itemsrect);
    VD_KEYS_OR(io.Str, "", menubaritem, closebutton, minbutton, maxbutton, sysmenubutton);
    VD_KEYS(io.Color, trackmarkcolor, trackmarkactivecolor);
}

void TskDataSkinControlBar::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    io.Rect("itemrect", itemrect);
    io.Int("bgpictureindex", bgpictureindex, -1);
    VD_KEYS(io.Rect, hgriprect, vgriprect);
    VD_KEYS_OR(io.Int, 0, gripoffset1, gripoffset2);
}

void TskDataSkinEditControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    io.Rect("activeskinrect", activeskinrect);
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
    io.Rect("itemtextrect", itemtextrect);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, activefontcolor, focusfontcolor);
    io.Rect("captionrect", captionrect);
    io.Str("captionfontname", captionfontname, "Arial");
    io.Int("captionfontheight", captionfontheight, 14);
    io.Style("captionfontstyle", captionfontstyle);
    io.Color("captionfontcolor", captionfontcolor);
    UpDownButtons(io, upbuttonrect, activeupbuttonrect, downupbuttonrect, downbuttonrect,
                  activedownbuttonrect, downdownbuttonrect);
    VD_KEYS(io.Rect, checkbuttonrect, activecheckbuttonrect, downcheckbuttonrect);
    io.Str("vscrollbarname", vscrollbarname, "vscrollbar");
    io.Str("hscrollbarname", hscrollbarname, "hscrollbar");
    io.Str("bothhscrollbarname", bothhscrollbarname, "bothhscrollbar");
    io.Bool("showfocus", showfocus);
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
    io.Rect("itemtextrect", itemtextrect);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    VD_KEYS(io.Color, focusfontcolor, activefontcolor);
    io.Str("listboxname", listboxname, "");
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
    io.Rect("trackarea", trackarea);
    UpDownButtons(io, upbuttonrect, activeupbuttonrect, downupbuttonrect, downbuttonrect,
                  activedownbuttonrect, downdownbuttonrect);
    VD_KEYS(io.Rect, thumbrect, activethumbrect, downthumbrect);
    VD_KEYS_OR(io.Int, 0, thumboffset1, thumboffset2);
    io.Bool("thumbtransparent", thumbtransparent);
    io.Color("thumbtransparentcolor", thumbtransparentcolor);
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
    io.Rect("activeskinrect", activeskinrect);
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
    io.Int("bgpictureindex", bgpictureindex, -1);
}

void TskDataSkinTextViewBase::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    io.Font(fontname, fontheight, fontstyle, fontcolor);
    io.Color("bgcolor", bgcolor);
}

void TskDataSkinBevel::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    VD_KEYS(io.Color, lightcolor, darkcolor);
}

void TskDataSkinSlider::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    io.Color("bgcolor", bgcolor);
    VD_KEYS(io.Rect, hrulerrect, hthumbrect, vrulerrect, vthumbrect);
    io.Int("edgesize", edgesize, 0);
    io.Color("pointscolor", pointscolor);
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
