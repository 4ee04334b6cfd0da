/*
 * The stream editor's tests share this fixture: each test gets its own temporary directory, stream
 * list and language, and SetUp loads the English language file before any test body runs. Edit
 * opens the editor through EditStation and installs a modal-loop hook. The hook records each
 * message box's text and caption, answers it with OK, and passes the editor window to the test's
 * Drive callback. Press clicks a control through the headless back end and pumps. Tests build
 * streams with Add and usually from Icecast(), and read the settings file back through Ini().
 * Language is set by SetUp or UseLanguage, and Edit dereferences it, so it must be set before Edit
 * is called.
 */
#pragma once
// The stream editor on the headless back end, with a stream list, a language and a settings file
// of the test's own; the messages it shows are kept instead of shown.
#include "app/ui/station/StationWindow.h"

#include "app/core/Language.h"
#include "app/core/SettingsIni.h"
#include "app/core/StationList.h"
#include "app/core/StationStore.h"
#include "platform/rtl/SysUtils.h"
#include "skin/boxes/SkinComboBox.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/boxes/SkinPasswordEdit.h"
#include "skin/boxes/SkinSpinEdit.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGroups.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/extra/dialogs/SkinMessage.h"

#include "tests/support/TempDir.h"
#include "tests/support/VclFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace vd {

// Reads in binary, so the bytes come back exactly. A file that cannot be opened yields an empty
// string.
inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What a message box showed: the label's text and the window's caption.
struct TShownMessage {
    String Text;
    String Caption;
};

class StationWindowTest : public test::VclTest {
protected:
    // Every test starts with the full English language file. A test can replace it by calling
    // UseLanguage again.
    void SetUp() override {
        VclTest::SetUp();
        UseLanguage(ReadWhole(VD_ENGLISH_LNG));
    }
    // The file is written as "vendrill.English.lng", and TLanguage is built with the prefix
    // "vendrill.", so selecting "English.lng" finds that file. An ASSERT here ends only this
    // helper, not the calling test.
    void UseLanguage(const std::string& text) {
        Dir.Write("vendrill.English.lng", text);
        Language = std::make_unique<TLanguage>("vendrill.", Dir.Path());
        ASSERT_TRUE(Language->SelectFile("English.lng"));
    }

    // Opens the editor as the main window does and lets Drive work in it while it is up; a window
    // that Drive leaves open (a refused save) is cancelled. EditStation's result.
    bool Edit(int index, const std::function<void(TFStation&)>& Drive) {
        // Reset on each call, so the flag reports only this Edit.
        StayedOpen = false;
        // The hook runs for every modal form, including message boxes that open while Drive is
        // still working in the editor. A box is recorded and closed with OK so the editor's own
        // modal loop can go on.
        TModalLoopHookScope scope([&](TCustomForm& f) {
            if (auto* box = dynamic_cast<TskMessageForm*>(&f)) {
                Messages.push_back({box->MessageLabel->Caption(), box->Caption()});
                box->SetModalResult(mrOk);
                return;
            }
            auto* w = dynamic_cast<TFStation*>(&f);
            // Any other modal form is a failure. The ASSERT leaves only the hook lambda.
            ASSERT_NE(w, nullptr);
            Drive(*w);
            // A result of mrNone after Drive means Save was refused or no button was pressed.
            // Pressing Cancel ends the modal loop, so EditStation can return.
            if (w->ModalResult() == mrNone) {
                StayedOpen = true;
                Press(w->SBCancel);
            }
        });
        // The settings path lies inside the test's directory, so each test writes its own file.
        return EditStation(StationList, *Language, Dir.File("vendrill.ini"), nullptr, index);
    }
    void Press(TControl* c) {
        // Clicks the control's centre in screen coordinates. The pump lets the click handler run
        // before Press returns, so its effects are visible at once.
        hb->Click(RawButton::Left, c->ClientToScreen({c->Width() / 2, c->Height() / 2}));
        Pump();
    }

    // The reference stream. Tests compare Config() against it to show that nothing was stored.
    // Channels and AllowIP keep their defaults.
    static TStationConfig Icecast() {
        TStationConfig c;
        c.Mode = smIcecast;
        c.URL = "radio.example";
        c.Port = 8000;
        c.User = "source";
        c.Password = "hackme";
        c.ID = "live";
        c.Title = stmUtf8;
        c.Type = scMp3;
        c.Bitrate = 128;
        c.Buffer = 64;
        c.Public = true;
        return c;
    }
    // The default state is Stop. The returned pointer is the record the list holds, so the test
    // sees what the editor changes in it.
    TStationPtr Add(const TStationConfig& c, TStationState state = ssStop) {
        auto r = std::make_shared<TStationRecord>();
        r->SetConfig(c);
        r->State = state;
        StationList.Add(r);
        return r;
    }
    // A new TSettingsIni on each call, so every read reflects the file as it is now on disk.
    TSettingsIni Ini() const { return TSettingsIni(Dir.File("vendrill.ini")); }

    test::TTempDir Dir;
    TStationList StationList; // the runtime's streams
    std::unique_ptr<TLanguage> Language;
    std::vector<TShownMessage> Messages;
    bool StayedOpen = false;
};

// The English texts of the four checks' messages, which the save tests expect.
inline const char* const kAllowText = "Enter correct allow IP or *.*.*.* for all";
inline const char* const kServerText = "Please enter IP or Name server";
inline const char* const kMonoText = "OGG don't work in mono with bitrate less of 32";
inline const char* const kStereoText = "OGG don't work in stereo with bitrate less of 48";

// The rate is chosen by its text. A rate missing from the list gives an index of -1.
inline void SelectBitrate(TFStation& w, int rate) {
    w.CBBitrate->SetItemIndex(w.CBBitrate->Items().IndexOf(IntToStr(rate)));
}

} // namespace vd
