#pragma once
// Control skin records: one per SKINCONTROLS entry, each filled from the section of its name.
// Fields carry the names of the INI keys that fill them.
#include "platform/rtl/String.h"
#include "skin/store/Forward.h"
#include "skin/store/SkinFontKeys.h"
#include "skin/store/SkinIniSection.h"
#include "skin/store/SkinTypes.h"

#include <memory>
#include <string_view>

namespace vd {

// Kept in the section IDName.
class TskDataSkinControl : public TskIniSection<TskDataSkinControl> {
public:
    // A control keeps a copy of the record it read; the unnamed default is its look without one.
    explicit TskDataSkinControl(String name = String()) : IDName(std::move(name)) {}
    virtual ~TskDataSkinControl() = default;
    std::string_view Section() const { return IDName; }

    String IDName;
    int pictureindex = -1;
    int maskpictureindex = -1;
    TRect skinrect;

protected:
    friend class TskIniSection<TskDataSkinControl>;
    // Each override calls its parent's first, then reads or writes its own keys in order.
    virtual void Exchange(TskIniExchange& io);
};

class TskDataSkinCustomControl : public TskDataSkinControl {
public:
    using TskDataSkinControl::TskDataSkinControl;
    TPoint lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
    TRect clientrect;
    bool stretcheffect = false, leftstretch = false, topstretch = false, rightstretch = false,
         bottomstretch = false;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinPanelControl : public TskDataSkinCustomControl, public TskSkinFontKeys {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    int bgpictureindex = -1;
    TRect captionrect;
    TskAlignment alignment = TskAlignment::Center;
    TRect checkimagerect, uncheckimagerect, markframerect, framerect, frametextrect;
    int frameleftoffset = 0, framerightoffset = 0;
    TRect gripperrect;
    bool grippertransparent = false;
    TskColor grippertransparentcolor = 0;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinExPanelControl : public TskDataSkinCustomControl, public TskSkinFontKeys {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TRect rollhskinrect, rollvskinrect;
    int rollleftoffset = 0, rollrightoffset = 0, rolltopoffset = 0, rollbottomoffset = 0;
    TRect rollvcaptionrect, rollhcaptionrect;
    TRect closebuttonrect, closebuttonactiverect, closebuttondownrect;
    TRect hrollbuttonrect, hrollbuttonactiverect, hrollbuttondownrect;
    TRect hrestorebuttonrect, hrestorebuttonactiverect, hrestorebuttondownrect;
    TRect vrollbuttonrect, vrollbuttonactiverect, vrollbuttondownrect;
    TRect vrestorebuttonrect, vrestorebuttonactiverect, vrestorebuttondownrect;
    TRect captionrect;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinButtonControl : public TskDataSkinCustomControl, public TskSkinFontKeys {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TskColor activefontcolor = 0, downfontcolor = 0, disabledfontcolor = 0;
    TRect activeskinrect, downskinrect, disabledskinrect;
    bool morphing = false;
    TskMorphKind morphkind = mkDefault;
    TRect animateskinrect;
    int framecount = 0;
    int animateinterval = 25;
    bool showfocus = false;
    TRect menumarkerflatrect, menumarkerrect, menumarkeractiverect, menumarkerdownrect;
    TskColor menumarkertransparentcolor = 0;

    // Empty active and pressed faces fall back to the normal and active ones; empty active,
    // pressed and flat menu markers to the plain and active markers.
    TskDataSkinButtonControl Resolved() const;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinMenuButtonControl : public TskDataSkinButtonControl {
public:
    using TskDataSkinButtonControl::TskDataSkinButtonControl;
    TRect trackbuttonrect;

    // The button's fallbacks; the track button has none.
    TskDataSkinMenuButtonControl Resolved() const;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinCheckRadioControl : public TskDataSkinCustomControl, public TskSkinFontKeys {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TskColor activefontcolor = 0, unenabledfontcolor = 0, framefontcolor = 0;
    TRect activeskinrect, checkimagearea, textarea, checkimagerect, uncheckimagerect;
    TRect activecheckimagerect, activeuncheckimagerect, unenabledcheckimagerect, unenableduncheckimagerect;
    bool morphing = false;
    TskMorphKind morphkind = mkDefault;

    // Empty active and disabled pictures are the plain ones.
    TskDataSkinCheckRadioControl Resolved() const;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinGaugeControl : public TskDataSkinCustomControl, public TskSkinFontKeys {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TRect progressarea, progressrect;
    int beginoffset = 0, endoffset = 0;
    bool vertical = false;
    bool progresstransparent = false;
    TskColor progresstransparentcolor = 0;
    bool progressstretch = false;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinSplitterControl : public TskDataSkinCustomControl {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TRect gripperrect;
    bool grippertransparent = false;
    TskColor grippertransparentcolor = 0;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinTrackBarControl : public TskDataSkinCustomControl {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TRect trackarea, buttonrect, activebuttonrect;
    bool vertical = false, buttontransparent = false;
    TskColor buttontransparentcolor = 0;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinLabelControl : public TskDataSkinCustomControl, public TskSkinFontKeys {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinStdLabelControl : public TskDataSkinControl, public TskSkinFontKeys {
public:
    using TskDataSkinControl::TskDataSkinControl;
    TskColor activefontcolor = 0xFF0000; // pure blue

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinUpDownControl : public TskDataSkinCustomControl {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TRect upbuttonrect, activeupbuttonrect, downupbuttonrect;
    TRect downbuttonrect, activedownbuttonrect, downdownbuttonrect;

    // A copy with the fallbacks the up-down draws with: no pressed arrow picture is the hot one.
    TskDataSkinUpDownControl Resolved() const;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinGridControl : public TskDataSkinControl, public TskSkinFontKeys {
public:
    using TskDataSkinControl::TskDataSkinControl;
    TRect fixedcellrect, selectcellrect, focuscellrect;
    int fixedcellleftoffset = 0, fixedcellrightoffset = 0;
    TRect fixedcelltextrect;
    int cellleftoffset = 0, cellrightoffset = 0;
    TRect celltextrect;
    TskColor linescolor = 0, bgcolor = 0;
    TskColor selectfontcolor = 0, focusfontcolor = 0;
    String fixedfontname = "Arial";
    int fixedfontheight = 14;
    TskFontStyles fixedfontstyle = 0;
    TskColor fixedfontcolor = 0;
    bool cellstretcheffect = false, fixedcellstretcheffect = false, showfocus = false;

    // A copy with the fallbacks the grid draws with: a skin with only one of the selected and
    // focused cell pictures uses it for both.
    TskDataSkinGridControl Resolved() const;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinTabControl : public TskDataSkinControl, public TskSkinFontKeys {
public:
    using TskDataSkinControl::TskDataSkinControl;
    TRect tabrect, activetabrect, focustabrect, mouseintabrect;
    TRect clientrect;
    int bgpictureindex = -1;
    TPoint lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
    int tableftoffset = 0, tabrightoffset = 0;
    TRect tabsbgrect;
    bool tabstretcheffect = false, leftstretch = false, topstretch = false, rightstretch = false,
         bottomstretch = false;
    TskColor activefontcolor = 0, focusfontcolor = 0, mouseinfontcolor = 0;
    String updown;
    bool showfocus = false;
    int focusoffsetx = 0, focusoffsety = 0;

    // The client piece of the picture: clientrect moved by skinrect's top-left.
    TRect ClientPiece() const;
    // A copy with the fallbacks the tabs draw with: the active tab is the plain one, the focused
    // tab the active one as given, the tab row's background the client piece.
    TskDataSkinTabControl Resolved() const;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinMainMenuBar : public TskDataSkinControl {
public:
    using TskDataSkinControl::TskDataSkinControl;
    TRect itemsrect;
    String menubaritem, closebutton, minbutton, maxbutton, sysmenubutton;
    TskColor trackmarkcolor = 0, trackmarkactivecolor = 0;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinControlBar : public TskDataSkinCustomControl {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TRect itemrect;
    int bgpictureindex = -1;
    TRect hgriprect, vgriprect;
    int gripoffset1 = 0, gripoffset2 = 0;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinEditControl : public TskDataSkinCustomControl, public TskSkinFontKeys {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TRect activeskinrect;
    TskColor disabledfontcolor = 0, activefontcolor = 0;
    TRect buttonrect, activebuttonrect, downbuttonrect, unenabledbuttonrect;

    // A copy with the fallbacks the edits draw with: no hot face is the plain face, no pressed
    // button picture the hot one.
    TskDataSkinEditControl Resolved() const;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinMemoControl : public TskDataSkinEditControl {
public:
    using TskDataSkinEditControl::TskDataSkinEditControl;
    TskColor bgcolor = 0, activebgcolor = 0;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinListBox : public TskDataSkinCustomControl, public TskSkinFontKeys {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TRect itemrect, activeitemrect, focusitemrect;
    int itemleftoffset = 0, itemrightoffset = 0;
    TRect itemtextrect;
    TskColor activefontcolor = 0, focusfontcolor = 0;
    TRect captionrect;
    String captionfontname = "Arial";
    int captionfontheight = 14;
    TskFontStyles captionfontstyle = 0;
    TskColor captionfontcolor = 0;
    TRect upbuttonrect, activeupbuttonrect, downupbuttonrect;
    TRect downbuttonrect, activedownbuttonrect, downdownbuttonrect;
    TRect checkbuttonrect, activecheckbuttonrect, downcheckbuttonrect;
    String vscrollbarname = "vscrollbar", hscrollbarname = "hscrollbar",
           bothhscrollbarname = "bothhscrollbar";
    bool showfocus = false;

    // A copy with the fallbacks the lists draw with: no hot or focused item picture is the plain
    // item's; no pressed picture of a caption button is its hot one.
    TskDataSkinListBox Resolved() const;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinCheckListBox : public TskDataSkinListBox {
public:
    using TskDataSkinListBox::TskDataSkinListBox;
    TRect itemcheckrect, checkimagerect, uncheckimagerect;

    // The list's fallbacks; the check pictures have none.
    TskDataSkinCheckListBox Resolved() const;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinComboBox : public TskDataSkinCustomControl, public TskSkinFontKeys {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TRect activeskinrect;
    TRect itemrect, activeitemrect, focusitemrect;
    int itemleftoffset = 0, itemrightoffset = 0;
    TRect itemtextrect;
    TskColor focusfontcolor = 0, activefontcolor = 0;
    String listboxname;
    TRect buttonrect, activebuttonrect, downbuttonrect, unenabledbuttonrect;
    bool itemstretcheffect = false, focusitemstretcheffect = false, showfocus = false;

    // A copy with the fallbacks the combo box draws with: no focused item picture is the plain
    // item's.
    TskDataSkinComboBox Resolved() const;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinScrollBarControl : public TskDataSkinCustomControl {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TRect trackarea;
    TRect upbuttonrect, activeupbuttonrect, downupbuttonrect;
    TRect downbuttonrect, activedownbuttonrect, downdownbuttonrect;
    TRect thumbrect, activethumbrect, downthumbrect;
    int thumboffset1 = 0, thumboffset2 = 0;
    bool thumbtransparent = false;
    TskColor thumbtransparentcolor = 0;
    TRect glyphrect, activeglyphrect, downglyphrect;

    // A missing pressed arrow is the hot one; the thumb and its glyph chain, hot to plain and
    // pressed to hot.
    TskDataSkinScrollBarControl Resolved() const;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinSpinEditControl : public TskDataSkinCustomControl, public TskSkinFontKeys {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    TRect activeskinrect;
    TskColor activefontcolor = 0, disabledfontcolor = 0;
    TRect upbuttonrect, activeupbuttonrect, downupbuttonrect;
    TRect downbuttonrect, activedownbuttonrect, downdownbuttonrect;

    // A copy with the fallbacks the spin edit draws with: no pressed arrow picture is the hot one.
    TskDataSkinSpinEditControl Resolved() const;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinScrollBoxControl : public TskDataSkinCustomControl {
public:
    using TskDataSkinCustomControl::TskDataSkinCustomControl;
    int bgpictureindex = -1;

protected:
    void Exchange(TskIniExchange& io) override;
};

// Tree view, list view and rich edit share one shape: a font and a background colour.
class TskDataSkinTextViewBase : public TskDataSkinControl, public TskSkinFontKeys {
public:
    using TskDataSkinControl::TskDataSkinControl;
    TskColor bgcolor = 0;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinTreeView : public TskDataSkinTextViewBase {
public:
    using TskDataSkinTextViewBase::TskDataSkinTextViewBase;
};

class TskDataSkinListView : public TskDataSkinTextViewBase {
public:
    using TskDataSkinTextViewBase::TskDataSkinTextViewBase;
};

class TskDataSkinRichEdit : public TskDataSkinTextViewBase {
public:
    using TskDataSkinTextViewBase::TskDataSkinTextViewBase;
};

class TskDataSkinBevel : public TskDataSkinControl {
public:
    using TskDataSkinControl::TskDataSkinControl;
    TskColor lightcolor = 0, darkcolor = 0;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinSlider : public TskDataSkinControl {
public:
    using TskDataSkinControl::TskDataSkinControl;
    TskColor bgcolor = 0;
    TRect hrulerrect, hthumbrect, vrulerrect, vthumbrect;
    int edgesize = 0;
    TskColor pointscolor = 0;

protected:
    void Exchange(TskIniExchange& io) override;
};

// The record class of a SKINCONTROLS kind word (exact, case-sensitive), or null for none.
std::unique_ptr<TskDataSkinControl> CreateControlRecord(std::string_view kind, const String& name);

} // namespace vd
