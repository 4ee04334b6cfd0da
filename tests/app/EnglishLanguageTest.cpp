// The English language file that the build puts beside the program.
#include "app/core/Language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

namespace vd {
namespace {

// Each test gets a new TLanguage with English selected, so no test depends on another one's
// lookups.
class EnglishLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests run in the folder of the built program.
        char cwd[4096];
        // Stops the test in SetUp if the working directory cannot be read, since there would be no
        // folder to pass on.
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        // The working folder is passed as the place where the language files are looked for,
        // alongside the "vendrill." argument.
        Language = std::make_unique<TLanguage>("vendrill.", String(cwd));
        // English must be listed among the found languages before the file is selected by name.
        ASSERT_GE(Language->IndexOfLanguage("English"), 0);
        ASSERT_TRUE(Language->SelectFile("English.lng"));
    }

    std::unique_ptr<TLanguage> Language;
};

TEST_F(EnglishLanguageTest, ErrorTextsAreTheDefaults) {
    struct Case {
        const char* key;
        const char* text;
    };
    // The keys must match the file exactly, including the trailing space in "MEMORY " and the
    // colon in "ILLPARAM:".
    const Case cases[] = {
        {"OK", "All is OK"},
        {"MEMORY ", "Memory error"},
        {"ILLPARAM:", "An illegal parameter was specified"},
        {"DECODE", "The channel is a \"decoding channel\""},
        {"TIMEOUT", "Connection timed out"},
        {"ErrorInEncoder", "Error in encoder"},
        {"ConnectionDied", "\xD0\xA1onnection died"},
        {"CastTimeout", "Cast timed out"},
        {"QueueOutSpace", "Queue is out of space"},
        {"EncoderFreed", "Encoder has been freed"},
        {"NoAacPlus", "AAC+ needs the HE-AAC encoder enc_aacPlus, which is not installed"},
        {"NoLame", "MP3 needs the encoder lame, which is not installed"},
        {"NoOggenc", "OGG needs the encoder oggenc, which is not installed"},
        {"NoFfmpeg", "AAC needs the encoder ffmpeg (or enc_aacPlus), which is not installed"},
        {"UNKNOWN", "Some other mystery problem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A key the file lacks returns "missing", which differs from every expected text, so an
        // absent key fails just as a wrong text does.
        EXPECT_EQ(Language->GetText("Error", c.key, "missing"), c.text);
    }
    // The constant "Error" must read back as the word itself.
    EXPECT_EQ(Language->GetConstant("Error", ""), "Error");
}

TEST_F(EnglishLanguageTest, EveryNamedTextIsThere) {
    for (const char* name :
         {"InitProg", "ReadSettings", "StartDevice", "StartDeviceSucc", "CantInitDevice", "ErrorStartDevice",
          "EnterInputDevice", "WaitForEnable", "DeviceLost", "PlugErrorLoad", "PlugFileDNTExist", "Directly",
          "Stop", "Connect", "Delay", "Online", "StreamStartSucc", "ManualStop", "CloseTheProgram"}) {
        SCOPED_TRACE(name);
        // Only checks that each message exists and is non-empty, not its wording.
        EXPECT_FALSE(Language->GetMessage(name).empty());
    }
    // Two messages are pinned to their exact English wording.
    EXPECT_EQ(Language->GetText("MSG", "Directly", ""), "Directly on port");
    EXPECT_EQ(Language->GetText("MSG", "ErrorStartDevice", ""), "Error start record device. Change settings");
    for (const char* name :
         {"Exit", "OpenFile", "SelectFolder", "WARNING", "ERROR", "INFORMATION", "CONFIRM"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Language->GetDialogText(name).empty());
    }
    EXPECT_EQ(Language->GetText("Button", "YES", ""), "&Yes");
    EXPECT_EQ(Language->GetConstant("MI_MINTOTRAYCAPTION", ""), "Minimize to &Tray");
    EXPECT_EQ(Language->GetConstant("FLV_LOOKIN", ""), "Look in: ");
    EXPECT_EQ(Language->GetConstant("Language", ""), "English");
}

TEST_F(EnglishLanguageTest, NoTextChangesByEscapesOrReferences) {
    // Each stored constant must come back unchanged through GetConstant, so lookup processes no
    // escapes or references in a value.
    for (const TLanguageEntry& entry : Language->Constants()) {
        SCOPED_TRACE(entry.Key);
        EXPECT_EQ(Language->GetConstant(entry.Key, ""), entry.Value);
    }
    for (const char* window : {"FVendrill", "FStation", "FSettings", "Fr_Filters"}) {
        SCOPED_TRACE(window);
        const TLanguageList section = Language->ReadSection(window);
        EXPECT_FALSE(section.empty());
        for (const TLanguageEntry& entry : section)
            EXPECT_EQ(Language->LookupInList(entry.Key, &section, ""), entry.Value) << entry.Key;
    }
    // The main window's caption carries the version: the file leaves it alone.
    EXPECT_EQ(FindLanguageEntry(Language->ReadSection("FVendrill"), "Caption"), nullptr);
    // The station window, unlike the main one, does carry a caption entry.
    EXPECT_NE(FindLanguageEntry(Language->ReadSection("FStation"), "Caption"), nullptr);
}

// Every "Section.Key" the program's sources look up, by the forms the lookups take.
std::set<std::string> LookedUpNames() {
    // Each regex captures the looked-up key in its last group; the section is either fixed or,
    // when empty, taken from group 1.
    struct Form {
        const char* pattern; // the name is the last group
        const char* section; // empty: the pattern's first group
    };
    // The MSG form allows one leading argument before the quoted name, and that argument may
    // contain one empty call, as in *language.Texts(); the error form matches table rows whose
    // code is a number or an identifier starting with "se".
    const Form forms[] = {
        // GetMessage("X"), StreamMessageText(*language.Texts(), "X", ...), MsgText("X", ...)
        {R"re(\b(?:GetMessage|StreamMessageText|StreamMessage|Message|MsgText)\((?:[^",()]*(?:\(\))?[^",()]*,\s*)?"(\w+)")re",
         "MSG"},
        {R"re(\b(?:GetDialogText|Refuse|ShowDialog)\("(\w+)")re", "Dialog"},
        {R"re(\bMessageBox\(\s*"(\w+)")re", "Dialog"},
        {R"re(\bGetText\("(\w+)",\s*"(\w+)")re", ""},
        // The error table: {code, "Key", "default text"}, the code a number or a TStreamError
        {R"re(\{(?:-?\d+|se[A-Z]\w*), "([\w :]+)", ")re", "Error"},
    };
    std::set<std::string> names;
    // VD_SOURCE_DIR must be defined by the build; only the app folder is scanned, recursively.
    const std::filesystem::path root = VD_SOURCE_DIR "/app";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        // Headers and sources are scanned; any other file extension is skipped.
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (const Form& f : forms) {
            const std::regex re(f.pattern);
            for (auto it = std::sregex_iterator(source.begin(), source.end(), re);
                 it != std::sregex_iterator(); ++it) {
                const std::smatch& m = *it;
                // For GetText("Button", "YES") the section is group 1, "Button", and the last
                // group, 2, is "YES", giving "Button.YES"; for a one-group form both the section's
                // source and the last group are the fixed section and group 1.
                const std::string section = *f.section ? f.section : m[1].str();
                // The set keeps each name once however many lookups repeat it.
                names.insert(section + "." + m[m.size() - 1].str());
            }
        }
    }
    return names;
}

// A text the program looks up that the file lacks shows only the built-in English default, or
// nothing at all, whatever language the user chose.
TEST_F(EnglishLanguageTest, EveryTextTheProgramLooksUpIsThere) {
    // The scan is checked first against names known to be looked up, so a regex that stopped
    // matching cannot pass the later loop vacuously.
    const std::set<std::string> names = LookedUpNames();
    // The scan itself must see the lookups of each form.
    for (const char* known :
         {"MSG.InitProg", "MSG.StreamStartSucc", "MSG.DeviceRetry", "MSG.EnterInputDevice", "Dialog.Exit",
          "Dialog.OpenFile", "Dialog.CantSaveStream", "Error.NONET", "Error.ConnectionDied"})
        EXPECT_EQ(names.count(known), 1u) << known;
    for (const std::string& name : names) {
        // Splitting at the first dot is exact because neither sections nor keys can contain a dot:
        // the patterns capture only word characters, spaces and colons.
        const std::size_t dot = name.find('.');
        // The sentinel default begins with a control byte, so no real text in the file equals it;
        // getting it back means the key is absent.
        EXPECT_NE(Language->GetText(name.substr(0, dot), name.substr(dot + 1), "\x01missing"), "\x01missing")
            << name << " is looked up by the program but the English file lacks it";
    }
}

} // namespace
} // namespace vd
