// The settings window's title source: its controls for each mode, and the title-file dialog's
// refused rename told in the program's message box.
#include "SettingsWindowFixture.h"

namespace vd {
namespace {

TEST_F(SettingsWindowTest, TitleSourceControls) {
    TFSettings* w = Open();
    ASSERT_TRUE(w->UTFile->Checked());
    EXPECT_TRUE(w->EFileName->Visible());
    EXPECT_TRUE(w->CB_TextUTF8->Visible());
    EXPECT_FALSE(w->EPort->Visible());
    EXPECT_FALSE(w->EPass->Visible());
    EXPECT_EQ(w->EFileName->Top(), w->EPort->Top());
    EXPECT_EQ(w->LabFile->Top(), w->LPort->Top());

    w->UTPort->SetChecked(true);
    EXPECT_FALSE(w->UTFile->Checked()) << "one group";
    EXPECT_FALSE(w->EFileName->Visible());
    EXPECT_TRUE(w->EPort->Visible());
    EXPECT_TRUE(w->EPass->Visible());
    EXPECT_FALSE(w->EPassView->Visible());
    EXPECT_FALSE(w->EHost->Visible());
    w->UTOnlyIP->SetChecked(true);
    EXPECT_TRUE(w->EHost->Visible());
    w->UTOnlyIP->SetChecked(false);
    EXPECT_FALSE(w->EHost->Visible());

    // Show password: the plain edit takes the text and every change goes back.
    w->EPass->SetText("hidden");
    w->CBSHowPass->SetChecked(true);
    EXPECT_TRUE(w->EPassView->Visible());
    EXPECT_FALSE(w->EPass->Visible());
    EXPECT_EQ(w->EPassView->Text(), "hidden");
    EXPECT_EQ(w->EPassView->BoundsRect(), w->EPass->BoundsRect());
    w->EPassView->SetText("shown");
    EXPECT_EQ(w->EPass->Text(), "shown");
    w->CBSHowPass->SetChecked(false);
    EXPECT_FALSE(w->EPassView->Visible());
    EXPECT_TRUE(w->EPass->Visible());
    EXPECT_EQ(w->EPass->Text(), "shown");

    w->UTFile->SetChecked(true);
    EXPECT_TRUE(w->EFileName->Visible());
    EXPECT_FALSE(w->EPort->Visible());
    EXPECT_FALSE(w->EPassView->Visible());
}

// The title-file dialog's list refuses a rename to a name that is taken: the program's message
// box says so, as an error.
TEST_F(SettingsWindowTest, ARefusedRenameInTheTitleFileDialogIsShownInTheMessageBox) {
    Folder.Write("titles/now.txt", "a");
    Folder.Write("titles/next.txt", "b");
    std::vector<std::pair<String, int>> boxes;
    ShowUnansweredErrors([&](const String& text, int type, unsigned) { // as the main window does
        boxes.emplace_back(text, type);
        return 1;
    });
    struct Reset {
        ~Reset() { Application->OnException = nullptr; }
    } reset;
    TFSettings* w = Open();
    w->EFileName->SetText(Folder.File("titles/now.txt"));
    int shown = 0;
    {
        TModalLoopHookScope hook([&](TCustomForm& form) {
            ++shown;
            auto& f = static_cast<TskOpenDlgForm&>(form);
            // As the user does it: the second row of the list, F2, the new name, Enter.
            auto* list = dynamic_cast<TWinControl*>(f.FindComponent("FileList"));
            ASSERT_NE(list, nullptr);
            list->SetFocus();
            test::TypeKeys(hb, "{Home}{Down}");
            Pump();
            ASSERT_EQ(f.FileNameEdit->Text(), "now.txt");
            test::TypeKeys(hb, "{F2}");
            Pump();
            auto* label = dynamic_cast<TCustomEdit*>(TWinControl::FromHandle(GetFocus()));
            ASSERT_NE(label, nullptr) << "the label is being edited";
            label->SetText("next.txt");
            test::TypeKeys(hb, "{Enter}");
            Pump();
            f.CancelButton->ButtonClick();
        });
        w->EFileName->ButtonClick();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(boxes, (std::vector<std::pair<String, int>>{{"Rename to next.txt failed", DialogTypeError}}));
    EXPECT_EQ(test::TTempFolder::ReadFile(Folder.File("titles/now.txt")), "a");
}

} // namespace
} // namespace vd
