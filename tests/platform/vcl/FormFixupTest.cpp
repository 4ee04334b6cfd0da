/*
 * Reads form resource text into components and checks how component references and errors come
 * out. The first test fills an existing form with ReadRoot and checks that references resolve even
 * when they name components written further down the text, such as the label's FocusControl and
 * the edit's PopupMenu and Action. It also checks nested Constraints values, the tab sheet and the
 * action's shortcut. The second test builds whole resources with ReadComponent and expects each
 * bad one to throw an EReadError whose message gives the line.
 */
#include "tests/support/VclFixture.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace vd::test {
namespace {

// Most references here point forward: ActiveControl and FocusControl name NameEdit, and NameEdit
// names EditMenu and SaveAction, all before those objects appear.
const char* kForm = R"(object Main: TForm
  ActiveControl = NameEdit
  object NameLabel: TLabel
    Caption = '&Name'
    FocusControl = NameEdit
  end
  object NameEdit: TEdit
    PopupMenu = EditMenu
    Action = SaveAction
    Constraints.MinWidth = 90
    Constraints.MaxHeight = 25
  end
  object Tree: TTreeView
    Images = Icons
  end
  object Pages: TPageControl
    object First: TTabSheet
      Caption = 'First'
    end
  end
  object EditMenu: TPopupMenu
  end
  object Icons: TImageList
  end
  object Actions: TActionList
    Images = Icons
    object SaveAction: TAction
      Caption = 'Save'
      ShortCut = 'Ctrl+S'
    end
  end
end
)";

TEST_F(VclTest, ComponentReferencesResolveAfterTheWholeResourceIsRead) {
    auto* form = new TForm(Application);
    form->SetName("Main");
    TFormReader::ReadRoot(kForm, form);
    auto* edit = dynamic_cast<TEdit*>(form->FindComponent("NameEdit"));
    auto* label = dynamic_cast<TLabel*>(form->FindComponent("NameLabel"));
    auto* tree = dynamic_cast<TTreeView*>(form->FindComponent("Tree"));
    auto* pages = dynamic_cast<TPageControl*>(form->FindComponent("Pages"));
    ASSERT_TRUE(edit && label && tree && pages);
    EXPECT_EQ(label->FocusControl(), edit) << "a reference to a component defined later";
    EXPECT_EQ(edit->PopupMenu(), form->FindComponent("EditMenu"));
    EXPECT_EQ(edit->Action(), form->FindComponent("SaveAction"));
    EXPECT_EQ(edit->Text(), "Save") << "the action's caption reached the edit";
    EXPECT_EQ(tree->Images(), form->FindComponent("Icons"));
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_EQ(edit->Constraints().MinWidth, 90);
    EXPECT_EQ(edit->Constraints().MaxHeight, 25);
    EXPECT_EQ(pages->PageCount(), 1);
    auto* actions = dynamic_cast<TActionList*>(form->FindComponent("Actions"));
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->ActionCount(), 1);
    EXPECT_EQ(actions->Images, form->FindComponent("Icons"));
    // The quoted 'Ctrl+S' text must equal the value built from the key 'S' and the Ctrl shift
    // state.
    EXPECT_EQ(actions->Actions(0)->ShortCut(), ShortCut('S', ssCtrl));
}

TEST_F(VclTest, BadComponentReferencesAreClearErrors) {
    struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"object F: TForm\n object L: TLabel\n FocusControl = Nobody\n end\nend\n",
         "line 3: Component Nobody not found for FocusControl"},
        {"object F: TForm\n object M: TPopupMenu\n end\n object L: TLabel\n FocusControl = M\n end\nend\n",
         "line 5: TLabel.FocusControl cannot refer to M, a TPopupMenu"},
        // A name no class takes is the unknown property it is, whatever its value names.
        {"object F: TForm\n object L: TLabel\n NoSuchThing = L\n end\nend\n",
         "line 3: TLabel has no property NoSuchThing"},
        {"object F: TForm\n object L: TLabel\n NoSuchThing = Nobody\n end\nend\n",
         "line 3: TLabel has no property NoSuchThing"},
        {"object F: TForm\n object L: TLabel\n NoSuchThing = 1\n end\nend\n",
         "line 3: TLabel has no property NoSuchThing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // If the text reads without an error, the new component is freed and the case fails.
            // On an error, the message only has to contain the expected text.
            TComponent* made = TFormReader::ReadComponent(c.text, Application);
            made->Free();
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& e) {
            EXPECT_NE(String(e.what()).find(c.message), String::npos) << e.what();
        }
    }
}

} // namespace
} // namespace vd::test
