/*
 * Declares the records for the pieces of a skinned frame, a hierarchy rooted at TskDataSkinObject.
 * Each derived class adds members and overrides the protected virtual Exchange.
 * TskIniSection<TskDataSkinObject> drives load and save by casting to the base and calling
 * Exchange and AfterLoad, and because both are virtual, the pass of the real class runs even when
 * the record is held through a base pointer. The record's name doubles as its section. Records
 * with caption text also inherit TskSkinFontKeys, which lets the exchange treat them as one font
 * block.
 */
#pragma once
// Form-object skin records: the pieces of a skinned window frame, one per SKINOBJECTS entry.
#include "platform/rtl/String.h"
#include "skin/store/Forward.h"
#include "skin/store/SkinFontKeys.h"
#include "skin/store/SkinIniSection.h"
#include "skin/store/SkinTypes.h"

#include <memory>
#include <string_view>

namespace vd {

// Kept in the section IDName.
class TskDataSkinObject : public TskIniSection<TskDataSkinObject> {
public:
    // The name is moved in and serves both as the record's identity and as its INI section.
    explicit TskDataSkinObject(String name) : IDName(std::move(name)) {}
    virtual ~TskDataSkinObject() = default;
    // The view points into IDName, so it stays valid only as long as the record lives and the name
    // is unchanged.
    std::string_view Section() const { return IDName; }

    String IDName;
    String hint;
    bool skinrectinapicture = false;
    TRect skinrect, activeskinrect;
    int activepictureindex = -1;
    TRect inactiveskinrect;
    bool morphing = false;
    TskMorphKind morphkind = mkDefault;

protected:
    // The friendship lets the TskIniSection base call the protected Exchange and AfterLoad.
    // Because AfterLoad is declared here, the base's requires-check always finds it, and the
    // override of the real class runs after every load.
    friend class TskIniSection<TskDataSkinObject>;
    virtual void Exchange(TskIniExchange& io);
    virtual void AfterLoad() {}
};

// Inherits TskSkinFontKeys so that io.Font(*this) can bind the four font members as one block with
// their defaults.
class TskDataSkinMenuItem : public TskDataSkinObject, public TskSkinFontKeys {
public:
    using TskDataSkinObject::TskDataSkinObject;
    int itemleftoffset = 0, itemrightoffset = 0;
    TRect dividerrect;
    int dividerleftoffset = 0, dividerrightoffset = 0;
    TRect textrect, imagerect;
    TskColor activefontcolor = 0, unenabledfontcolor = 0;
    bool stretcheffect = false, inactivestretcheffect = false, dividerstretcheffect = false;
    TRect animateskinrect;
    // framecount 0 and animateinterval 25 match the defaults of the Animation helper in the source
    // file.
    int framecount = 0, animateinterval = 25;
    bool inactiveanimation = false, useimagecolor = false;
    TskColor imagecolor = 0, activeimagecolor = 0;

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinMainMenuItem : public TskDataSkinObject, public TskSkinFontKeys {
public:
    using TskDataSkinObject::TskDataSkinObject;
    int itemleftoffset = 0, itemrightoffset = 0;
    TRect downrect, textrect;
    TskColor activefontcolor = 0, downfontcolor = 0, unenabledfontcolor = 0;
    bool stretcheffect = false;
    TRect animateskinrect;
    int framecount = 0, animateinterval = 25;
    bool inactiveanimation = false;

protected:
    void Exchange(TskIniExchange& io) override;
};

// Adds nothing, so it exchanges exactly the keys of TskDataSkinMainMenuItem; it exists as its own
// type only for its kind word.
class TskDataSkinMainMenuBarItem : public TskDataSkinMainMenuItem {
public:
    using TskDataSkinMainMenuItem::TskDataSkinMainMenuItem;
};

class TskDataSkinButton : public TskDataSkinObject {
public:
    using TskDataSkinObject::TskDataSkinObject;
    TRect downrect;
    TRect disableskinrsect; // the key is spelled so

protected:
    void Exchange(TskIniExchange& io) override;
};

class TskDataSkinStdButton : public TskDataSkinButton {
public:
    using TskDataSkinButton::TskDataSkinButton;
    // cmDefault is the value before any load; what a read gives for a missing key depends on the
    // ReadStdCommand codec.
    TskStdCommand command = cmDefault;
    TRect restorerect, restoreactiverect, restoredownrect, restoreinactiverect;

protected:
    void Exchange(TskIniExchange& io) override;
};

// Adds no members and uses the standard button's Exchange unchanged.
class TskDataSkinMainMenuBarButton : public TskDataSkinStdButton {
public:
    using TskDataSkinStdButton::TskDataSkinStdButton;
};

class TskDataSkinAnimate : public TskDataSkinObject {
public:
    using TskDataSkinObject::TskDataSkinObject;
    int countframes = 1;
    bool cycle = false, buttonstyle = false;
    int timerinterval = 50;
    TskStdCommand command = cmDefault;
    TRect downskinrect, restorerect, restoreactiverect, restoredownrect, restoreinactiverect;

protected:
    void Exchange(TskIniExchange& io) override;
    // Every load clears morphing, whatever the section says. A later save therefore writes false
    // unless the caller has set morphing again in between.
    void AfterLoad() override { morphing = false; }
};

class TskDataSkinCaption : public TskDataSkinObject, public TskSkinFontKeys {
public:
    using TskDataSkinObject::TskDataSkinObject;
    TRect textrect;
    TskColor activefontcolor = 0;
    // Center holds only until a load; after that the value comes from ReadAlignment.
    TskAlignment alignment = TskAlignment::Center;
    bool light = false;
    TskColor lightcolor = 0, activelightcolor = 0;
    bool shadow = false;
    TskColor shadowcolor = 0, activeshadowcolor = 0;
    TRect framerect, activeframerect, frametextrect;
    int frameleftoffset = 0, framerightoffset = 0;
    bool stretcheffect = false;
    TRect animateskinrect;
    int framecount = 0, animateinterval = 25;
    bool inactiveanimation = false, fullframe = false;

protected:
    void Exchange(TskIniExchange& io) override;
};

// A free piece of the frame: only its face rectangle is read.
class TskDataUserObject : public TskDataSkinObject {
public:
    using TskDataSkinObject::TskDataSkinObject;

protected:
    // Overrides without chaining to the base, so none of the base keys are read or written.
    void Exchange(TskIniExchange& io) override;
};

// The record class of a SKINOBJECTS kind word (exact, case-sensitive), or null for none.
std::unique_ptr<TskDataSkinObject> CreateObjectRecord(std::string_view kind, const String& name);

} // namespace vd
