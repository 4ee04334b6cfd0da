#pragma once
// A form skinned through a frame component with the program's own skin, for the tests on a real
// X server: the skin is read into the test's stored skin and loaded into a skin object the form
// owns; and where its caption objects are on the screen.
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStoredSkin.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "tests/support/OwnSkin.h"

#include <gtest/gtest.h>

namespace vd::test {

// Not shown yet; skin is set to the form's skin object.
inline TForm* OwnSkinFrameForm(TRect r, TskBorderIcons icons, TskCompressedStoredSkin& stored,
                               TskSkinData*& skin) {
    auto* f = Application->CreateForm<TForm>();
    f->SetCaption("Skinned frame");
    f->SetBoundsRect(r);
    auto* frame = new TskSkinForm(f);
    skin = new TskSkinData(f);
    EXPECT_NO_FATAL_FAILURE(LoadOwnSkin(*skin, stored));
    frame->SetSkinData(skin);
    frame->SetBorderIcons(icons);
    return f;
}

// The middle of a caption object of the form, on the screen.
inline TPoint ObjectCentre(TForm* f, const char* name) {
    TskActiveSkinObject* o = GetSkinForm(f)->Objects().FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {};
    const TRect r = o->ObjectRect;
    return {f->Left() + (r.Left + r.Right) / 2, f->Top() + (r.Top + r.Bottom) / 2};
}

} // namespace vd::test
