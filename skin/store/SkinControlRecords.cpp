/*
 * Reads and writes the skin keys of each control record through its Exchange, which first calls
 * its base record's Exchange and then adds its own keys, so a derived record's keys follow its
 * base's. The same Exchange serves reading and writing, as the up-down record's check of
 * io.Writing shows. Resolved, where a record has one, returns a copy whose empty rectangles are
 * filled from sibling rectangles by an ordered fallback table, leaving the record as read.
 * CreateControlRecord builds a record of the named kind through the kind table at the end.
 */
#include "skin/store/SkinControlRecords.h"

#include "skin/store/SkinIni.h"
#include "skin/store/SkinRecordFactory.h"
#include "skin/store/SkinRecordKeys.h"

#include <initializer_list>

namespace vd {

namespace {

// The six arrow button rectangles under fixed key names, so the up-down, list box, scroll bar and
// spin edit records all use the same six keys.
void UpDownButtons(TskIniExchange& io, TRect& up, TRect& activeUp, TRect& downUp, TRect& down,
                   TRect& activeDown, TRect& downDown) {
    io.Rect("upbuttonrect", up);
    io.Rect("activeupbuttonrect", activeUp);
    io.Rect("downupbuttonrect", downUp);
    io.Rect("downbuttonrect", down);
    io.Rect("activedownbuttonrect", activeDown);
    io.Rect("downdownbuttonrect", downDown);
}

// An empty skin rectangle means the skin lacks that part.
bool Lacks(const TRect& r) {
    // Zero or negative width or height counts as lacking, e.g. (10,10,10,30) has width 0; every
    // Resolved here decides with this test.
    return r.Width() <= 0 || r.Height() <= 0;
}

// One fallback of a record: Part, when the skin lacks it, is From.
template <class R> struct TskFallback {
    // Member pointers, so one table entry names a rectangle field of R and the field that stands
    // in for it.
    TRect R::*Part;
    TRect R::*From;
};

// A copy of Record with its fallbacks filled in, in the order listed: a From listed earlier as
// a Part stands in resolved.
template <class R> R WithFallbacks(R r, std::initializer_list<TskFallback<R>> fallbacks) {
    // Entries apply in order to the copy, so a chain resolves through: with only skinrect given,
    // activeskinrect takes it, then downskinrect takes the already filled activeskinrect.
    for (const auto& [part, from] : fallbacks)
        if (Lacks(r.*part)) r.*part = r.*from;
    return r;
}

// A copy of Record with the fallbacks of its base B; it adds none of its own.
template <class B, class R> R WithBaseFallbacks(const R& record) {
    R r = record;
    // The whole record is copied first, then only its B part is overwritten with B's resolved
    // fields, so the derived record's own fields stay as read.
    static_cast<B&>(r) = record.B::Resolved();
    return r;
}

} // namespace

void TskDataSkinControl::Exchange(TskIniExchange& io) {
    // Every Exchange in this file ends its chain here, so these keys come first for each record;
    // both picture indexes are passed -1 along with their keys.
    VD_KEYS_OR(io.Int, -1, pictureindex, maskpictureindex);
    VD_KEYS(io.Rect, skinrect);
}

void TskDataSkinCustomControl::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    // Corners and Stretches each take four fields in one call; these corners are the geometry the
    // up-down record later clears.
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
    io.Font(*this);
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
    io.Font(*this);
}

void TskDataSkinButtonControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    io.Font(*this);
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
    using R = TskDataSkinButtonControl;
    // Example: a skin giving only skinrect and menumarkerrect leaves the active and down looks
    // both equal to skinrect, and all three marker looks equal to menumarkerrect.
    return WithFallbacks<R>(*this, {{&R::activeskinrect, &R::skinrect},
                                    {&R::downskinrect, &R::activeskinrect},
                                    {&R::menumarkeractiverect, &R::menumarkerrect},
                                    {&R::menumarkerdownrect, &R::menumarkeractiverect},
                                    {&R::menumarkerflatrect, &R::menumarkerrect}});
}

void TskDataSkinMenuButtonControl::Exchange(TskIniExchange& io) {
    TskDataSkinButtonControl::Exchange(io);
    VD_KEYS(io.Rect, trackbuttonrect);
}

TskDataSkinMenuButtonControl TskDataSkinMenuButtonControl::Resolved() const {
    // A menu button adds trackbuttonrect with no fallback of its own; the button's five apply.
    return WithBaseFallbacks<TskDataSkinButtonControl>(*this);
}

void TskDataSkinCheckRadioControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    io.Font(*this);
    VD_KEYS(io.Color, activefontcolor, unenabledfontcolor, framefontcolor);
    VD_KEYS(io.Rect, activeskinrect, checkimagearea, textarea, checkimagerect, uncheckimagerect,
            activecheckimagerect, activeuncheckimagerect, unenabledcheckimagerect, unenableduncheckimagerect);
    VD_KEYS(io.Bool, morphing);
    VD_KEYS(io.Morph, morphkind);
}

TskDataSkinCheckRadioControl TskDataSkinCheckRadioControl::Resolved() const {
    using R = TskDataSkinCheckRadioControl;
    // The disabled check pictures fall back to the plain ones, not to the active ones.
    return WithFallbacks<R>(*this, {{&R::activeskinrect, &R::skinrect},
                                    {&R::activecheckimagerect, &R::checkimagerect},
                                    {&R::activeuncheckimagerect, &R::uncheckimagerect},
                                    {&R::unenabledcheckimagerect, &R::checkimagerect},
                                    {&R::unenableduncheckimagerect, &R::uncheckimagerect}});
}

void TskDataSkinGaugeControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, progressarea, progressrect);
    VD_KEYS_OR(io.Int, 0, beginoffset, endoffset);
    VD_KEYS(io.Bool, vertical);
    io.Font(*this);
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
    io.Font(*this);
}

void TskDataSkinStdLabelControl::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    io.Font(*this);
    // A standard label sits on the plain control and adds only a font and activefontcolor.
    VD_KEYS_OR(io.Color, 0xFF0000, activefontcolor);
}

void TskDataSkinUpDownControl::Exchange(TskIniExchange& io) {
    // One lambda clears the four corners and clientrect, used on both sides of the exchange.
    auto zero = [this] {
        lefttoppoint = righttoppoint = leftbottompoint = rightbottompoint = TPoint{};
        clientrect = TRect{};
    };
    // The up-down face is never composed, so its corner geometry is always empty.
    if (io.Writing()) zero();
    // The custom keys, corners included, still pass through; only their values are overridden.
    TskDataSkinCustomControl::Exchange(io);
    UpDownButtons(io, upbuttonrect, activeupbuttonrect, downupbuttonrect, downbuttonrect,
                  activedownbuttonrect, downdownbuttonrect);
    // Cleared again after the exchange, so after reading the record keeps empty corners whatever
    // the keys held, and after writing it stays cleared too.
    zero();
}

TskDataSkinUpDownControl TskDataSkinUpDownControl::Resolved() const {
    using R = TskDataSkinUpDownControl;
    // Only the pressed arrows fall back, to the active ones; the active arrows get none.
    return WithFallbacks<R>(*this, {{&R::downupbuttonrect, &R::activeupbuttonrect},
                                    {&R::downdownbuttonrect, &R::activedownbuttonrect}});
}

void TskDataSkinGridControl::Exchange(TskIniExchange& io) {
    // The grid sits on the plain control, so it has no corner or stretch keys.
    TskDataSkinControl::Exchange(io);
    VD_KEYS(io.Rect, fixedcellrect, selectcellrect, focuscellrect);
    VD_KEYS_OR(io.Int, 0, fixedcellleftoffset, fixedcellrightoffset);
    VD_KEYS(io.Rect, fixedcelltextrect);
    VD_KEYS_OR(io.Int, 0, cellleftoffset, cellrightoffset);
    VD_KEYS(io.Rect, celltextrect);
    VD_KEYS(io.Color, linescolor, bgcolor);
    io.Font(*this);
    VD_KEYS(io.Color, selectfontcolor, focusfontcolor);
    // The fixed cells use a second font with its own name, height, style and colour; Arial and 14
    // are passed along with the name and height keys.
    VD_KEYS_OR(io.Str, "Arial", fixedfontname);
    VD_KEYS_OR(io.Int, 14, fixedfontheight);
    VD_KEYS(io.Style, fixedfontstyle);
    VD_KEYS(io.Color, fixedfontcolor);
    VD_KEYS(io.Bool, cellstretcheffect, fixedcellstretcheffect, showfocus);
}

TskDataSkinGridControl TskDataSkinGridControl::Resolved() const {
    using R = TskDataSkinGridControl;
    // Mutual fallback: with only selectcellrect given, focuscellrect takes it; with only
    // focuscellrect given, selectcellrect takes it and the second entry then finds nothing
    // lacking; with neither, both stay empty.
    return WithFallbacks<R>(
        *this, {{&R::selectcellrect, &R::focuscellrect}, {&R::focuscellrect, &R::selectcellrect}});
}

void TskDataSkinTabControl::Exchange(TskIniExchange& io) {
    // Like the grid, a tab sits on the plain control, so its corners and stretches are its own
    // keys here.
    TskDataSkinControl::Exchange(io);
    VD_KEYS(io.Rect, tabrect, activetabrect, focustabrect, mouseintabrect, clientrect);
    VD_KEYS_OR(io.Int, -1, bgpictureindex);
    io.Corners(lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint);
    VD_KEYS_OR(io.Int, 0, tableftoffset, tabrightoffset);
    VD_KEYS(io.Rect, tabsbgrect);
    VD_KEYS(io.Bool, tabstretcheffect);
    io.Stretches(leftstretch, topstretch, rightstretch, bottomstretch);
    io.Font(*this);
    VD_KEYS(io.Color, activefontcolor, focusfontcolor, mouseinfontcolor);
    VD_KEYS_OR(io.Str, "", updown);
    VD_KEYS(io.Bool, showfocus);
    VD_KEYS_OR(io.Int, 0, focusoffsetx, focusoffsety);
}

TRect TskDataSkinTabControl::ClientPiece() const {
    // clientrect is relative to skinrect's top-left corner, e.g. skinrect left 100, top 50 and
    // clientrect (5,20,95,80) give (105,70,195,130).
    return {skinrect.Left + clientrect.Left, skinrect.Top + clientrect.Top, skinrect.Left + clientrect.Right,
            skinrect.Top + clientrect.Bottom};
}

TskDataSkinTabControl TskDataSkinTabControl::Resolved() const {
    using R = TskDataSkinTabControl;
    // The focused tab falls back to the active picture as the skin gives it, not to the plain
    // tab: it is resolved before the active tab.
    R r = WithFallbacks<R>(*this, {{&R::focustabrect, &R::activetabrect}, {&R::activetabrect, &R::tabrect}});
    // ClientPiece reads this, not r; neither rectangle it uses is a fallback part, so the two
    // agree.
    if (Lacks(r.tabsbgrect)) r.tabsbgrect = ClientPiece();
    return r;
}

void TskDataSkinMainMenuBar::Exchange(TskIniExchange& io) {
    // The menu bar takes the plain control's keys only, not the custom control's corners and
    // stretches.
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

// The edit's active skin and four button looks; the memo builds on these.
void TskDataSkinEditControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, activeskinrect);
    io.Font(*this);
    VD_KEYS(io.Color, disabledfontcolor, activefontcolor);
    VD_KEYS(io.Rect, buttonrect, activebuttonrect, downbuttonrect, unenabledbuttonrect);
}

TskDataSkinEditControl TskDataSkinEditControl::Resolved() const {
    using R = TskDataSkinEditControl;
    // The unenabled button has no fallback.
    return WithFallbacks<R>(*this,
                            {{&R::activeskinrect, &R::skinrect}, {&R::downbuttonrect, &R::activebuttonrect}});
}

void TskDataSkinMemoControl::Exchange(TskIniExchange& io) {
    // Memo keys follow the full edit chain, buttons included, before its two background colours.
    TskDataSkinEditControl::Exchange(io);
    VD_KEYS(io.Color, bgcolor, activebgcolor);
}

void TskDataSkinListBox::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, itemrect, activeitemrect, focusitemrect);
    VD_KEYS_OR(io.Int, 0, itemleftoffset, itemrightoffset);
    VD_KEYS(io.Rect, itemtextrect);
    io.Font(*this);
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
    using R = TskDataSkinListBox;
    // The active item and the focused item each fall back to the plain item, independently of each
    // other.
    return WithFallbacks<R>(*this, {{&R::activeitemrect, &R::itemrect},
                                    {&R::focusitemrect, &R::itemrect},
                                    {&R::downupbuttonrect, &R::activeupbuttonrect},
                                    {&R::downdownbuttonrect, &R::activedownbuttonrect},
                                    {&R::downcheckbuttonrect, &R::activecheckbuttonrect}});
}

void TskDataSkinCheckListBox::Exchange(TskIniExchange& io) {
    TskDataSkinListBox::Exchange(io);
    VD_KEYS(io.Rect, itemcheckrect, checkimagerect, uncheckimagerect);
}

TskDataSkinCheckListBox TskDataSkinCheckListBox::Resolved() const {
    // The check list box's own item and check rectangles get no fallback; only the list box's
    // apply.
    return WithBaseFallbacks<TskDataSkinListBox>(*this);
}

void TskDataSkinComboBox::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, activeskinrect, itemrect, activeitemrect, focusitemrect);
    VD_KEYS_OR(io.Int, 0, itemleftoffset, itemrightoffset);
    VD_KEYS(io.Rect, itemtextrect);
    io.Font(*this);
    VD_KEYS(io.Color, focusfontcolor, activefontcolor);
    VD_KEYS_OR(io.Str, "", listboxname);
    VD_KEYS(io.Rect, buttonrect, activebuttonrect, downbuttonrect, unenabledbuttonrect);
    VD_KEYS(io.Bool, itemstretcheffect, focusitemstretcheffect, showfocus);
}

TskDataSkinComboBox TskDataSkinComboBox::Resolved() const {
    using R = TskDataSkinComboBox;
    // Only the focused item falls back; activeitemrect and the button rectangles stay as read.
    return WithFallbacks<R>(*this, {{&R::focusitemrect, &R::itemrect}});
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
    using R = TskDataSkinScrollBarControl;
    // Three chains: with only thumbrect given, activethumbrect takes it, then downthumbrect takes
    // the filled activethumbrect; glyphs go the same way, while the arrows take only one step.
    return WithFallbacks<R>(*this, {{&R::downupbuttonrect, &R::activeupbuttonrect},
                                    {&R::downdownbuttonrect, &R::activedownbuttonrect},
                                    {&R::activethumbrect, &R::thumbrect},
                                    {&R::downthumbrect, &R::activethumbrect},
                                    {&R::activeglyphrect, &R::glyphrect},
                                    {&R::downglyphrect, &R::activeglyphrect}});
}

void TskDataSkinSpinEditControl::Exchange(TskIniExchange& io) {
    // The same arrow keys as the up-down, through the shared helper, on top of an active skin and
    // a font.
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS(io.Rect, activeskinrect);
    io.Font(*this);
    VD_KEYS(io.Color, activefontcolor, disabledfontcolor);
    UpDownButtons(io, upbuttonrect, activeupbuttonrect, downupbuttonrect, downbuttonrect,
                  activedownbuttonrect, downdownbuttonrect);
}

TskDataSkinSpinEditControl TskDataSkinSpinEditControl::Resolved() const {
    using R = TskDataSkinSpinEditControl;
    // Like the up-down, only the pressed arrows fall back.
    return WithFallbacks<R>(*this, {{&R::downupbuttonrect, &R::activeupbuttonrect},
                                    {&R::downdownbuttonrect, &R::activedownbuttonrect}});
}

void TskDataSkinScrollBoxControl::Exchange(TskIniExchange& io) {
    TskDataSkinCustomControl::Exchange(io);
    VD_KEYS_OR(io.Int, -1, bgpictureindex);
}

void TskDataSkinTextViewBase::Exchange(TskIniExchange& io) {
    TskDataSkinControl::Exchange(io);
    io.Font(*this);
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

// Make<T> is MakeRecord with TskDataSkinControl and T, which keeps each table entry short.
template <class T> constexpr auto Make = MakeRecord<TskDataSkinControl, T>;

// Pairs each kind name with the maker of its record class.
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
    // Hands kind and name to CreateRecord together with kKinds, which it searches for the kind.
    return CreateRecord(kKinds, kind, name);
}

} // namespace vd
