// The settings window's languages: the list and a language chosen in it, the skin strings that
// follow it, the English file against the window's own texts and the length of a language's name.
#include "SettingsWindowFixture.h"

namespace vd {
namespace {

TEST_F(SettingsWindowTest, LanguageListAndALanguageChosenInTheWindow) {
    TFSettings* w = Open();
    ASSERT_EQ(w->CB_Language->Items().Count(), 2);
    std::vector<String> names = {w->CB_Language->Items()[0], w->CB_Language->Items()[1]};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<String>{"Deutsch", "English"}));
    EXPECT_EQ(w->CB_Language->Text(), "English");
    EXPECT_EQ(Language->FileName(), Folder.File("vendrill.English.lng"))
        << "opening the window changes no language";

    const int deutsch = w->CB_Language->Items().IndexOf("Deutsch");
    w->CB_Language->SetItemIndex(deutsch);
    EXPECT_EQ(Language->FileName(), Folder.File("vendrill.English.lng"))
        << "the program's own selection is no choice of the user";
    w->CB_Language->SetItemIndex(1 - deutsch);
    Choose(w->CB_Language, deutsch);
    EXPECT_EQ(Language->FileName(), Folder.File("vendrill.Deutsch.lng"));
    EXPECT_EQ(w->Caption(), "Einstellungen");
    EXPECT_EQ(w->SBOK->Caption(), "Sichern");
    EXPECT_EQ(w->TabMain->Caption(), "Allgemein");
    EXPECT_EQ(w->CB_Language->Text(), "Deutsch");

    // Cancel keeps the language for this run without saving it.
    w->SBCancelClick(w->SBCancel);
    EXPECT_EQ(Language->FileName(), Folder.File("vendrill.Deutsch.lng"));
    EXPECT_EQ(Settings.AppSettings.Language, "English.lng");
    w->Free();

    // A new window opens in the active language; Save stores the file's name.
    w = Open();
    EXPECT_EQ(w->Caption(), "Einstellungen");
    w->CB_Language->SetItemIndex(deutsch);
    ASSERT_TRUE(w->StoreSetting());
    EXPECT_EQ(Settings.AppSettings.Language, "Deutsch.lng");
}

// The window's message box and file dialog read the window's own skin strings: they speak the
// active language when the window opens and follow the user's pick of another one.
TEST_F(SettingsWindowTest, TheWindowsSkinStringsFollowTheLanguage) {
    Folder.Write("vendrill.Deutsch.lng", "[Constants]\nLanguage=Deutsch\nDialog.ERROR=Fehler\n"
                                         "Button.OK=Gut\nFLV_LOOKIN=Suchen in:\n");
    Devices = {};
    auto refusal = [&](TFSettings* w) {
        String caption;
        std::vector<String> buttons;
        TModalLoopHookScope hook([&](TCustomForm& f) {
            caption = f.Caption();
            for (int i = 0; i < f.ComponentCount(); ++i)
                if (auto* b = dynamic_cast<TskSkinButton*>(f.Components(i))) buttons.push_back(b->Caption());
            f.SetModalResult(mrOk);
        });
        EXPECT_FALSE(w->StoreSetting());
        return caption + "|" + (buttons.empty() ? String() : buttons[0]);
    };
    TFSettings* w = Open();
    TskResourceStrData* strings = w->SKSD->ResourceStrData();
    ASSERT_NE(strings, nullptr) << "the window's skin object has a string component of its own";
    EXPECT_EQ(refusal(w), "Error|OK");
    Choose(w->CB_Language, w->CB_Language->Items().IndexOf("Deutsch"));
    EXPECT_EQ(refusal(w), "Fehler|Gut");
    EXPECT_EQ(strings->LookupResString("FLV_LOOKIN"), "Suchen in:") << "the file dialog's label";
    w->Free();

    w = Open();
    EXPECT_EQ(refusal(w), "Fehler|Gut") << "a window opened in the active language";
}

// The program's English file gives every text the window already has.
TEST_F(SettingsWindowTest, TheEnglishFileKeepsTheDesignTexts) {
    auto texts = [](TComponent* window) {
        std::map<String, String> out;
        for (int i = 0; i < window->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<TControl*>(window->Components(i))) {
                String text = c->Caption() + "|" + c->Hint();
                if (auto* group = dynamic_cast<TskSkinRadioGroup*>(c))
                    for (int j = 0; j < group->Items().Count(); ++j)
                        text += "|" + group->Items()[j];
                if (c != static_cast<TFSettings*>(window)->CB_Language) out[c->Name()] = text;
            }
        return out;
    };
    TLanguage unchosen("vendrill.", Folder.Path()); // the files are there, none is chosen: no translation
    TFSettings* plain = Open(unchosen);
    const auto design = texts(plain);
    plain->Free();
    std::filesystem::copy_file(VD_ENGLISH_LNG, Folder.File("vendrill.English.lng"),
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(Language->SelectFile("English.lng"));
    TFSettings* w = Open();
    for (const auto& [name, text] : texts(w))
        EXPECT_EQ(text, design.at(name)) << name;
    EXPECT_EQ(w->Caption(), "Settings");
}

TEST_F(SettingsWindowTest, ALanguageNameIsCutTo64Characters) {
    const std::string longName(80, 'L');
    Folder.Write("vendrill." + longName + ".lng", "[Constants]\nLanguage=Long\n");
    Language->ScanLanguageFiles();
    TFSettings* w = Open();
    Choose(w->CB_Language, w->CB_Language->Items().IndexOf("Long"));
    ASSERT_TRUE(w->StoreSetting());
    EXPECT_EQ(Settings.AppSettings.Language, String(64, 'L'));
}

} // namespace
} // namespace vd
