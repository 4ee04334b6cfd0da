#pragma once
// The stream tool bar and the stream grid's selection: Add, Edit, Delete and the Play/Stop button
// that follows the selected stream. GUI thread only.
#include "app/core/StationList.h"
#include "platform/rtl/String.h"
#include "skin/controls/Forward.h"

#include <functional>

namespace vd {

class TLanguage;
class TLogView;
class TStreamGridView;
class TskSkinMessage;

struct TStreamButtons {
    TskSkinSpeedButton* Add = nullptr;
    TskSkinSpeedButton* Edit = nullptr;
    TskSkinSpeedButton* Delete = nullptr;
    TskSkinSpeedButton* PlayStop = nullptr;
    TskSkinSpeedButton* Play = nullptr; // hidden holders of the two glyphs
    TskSkinSpeedButton* Stop = nullptr;
};

class TStreamActions {
public:
    // The stream editor: index -1 adds a stream; true when the user saved.
    using TEditStation = std::function<bool(int index)>;
    // A Yes/No question; true on Yes.
    using TConfirm = std::function<bool(const String& text)>;
    // Why no stream can start now (the input device's message), empty while capture runs.
    using TCaptureProblem = std::function<String()>;

    // Play/Stop starts as Play. The buttons' clicks are bound by the window's form resource,
    // to the handlers below, and nowhere else. Delete rewrites the settings file settingsFile.
    TStreamActions(const TStreamButtons& buttons, TStreamGridView& streams, TLogView& logs,
                   const TLanguage& language, String settingsFile, TEditStation editStation,
                   TConfirm confirm);

    // SGStreamsClick: Edit, Delete and Play/Stop follow the selected stream, whose log is shown.
    void SGStreamsClick();
    // The tick: Play/Stop and Delete follow the selected stream's state, which the connector
    // changes too (a stream it stops by itself shows Play at once).
    void FollowSelectedState();
    void SBAddClick();
    void SBEditClick();
    void SBDeleteClick();
    // Play/Stop: runs OnStopClick or OnPlayClick, whichever the button shows.
    void SBPlayStopClick();
    void OnPlayClick();
    void OnStopClick();
    void SetCaptureProblem(TCaptureProblem problem) { FCaptureProblem = std::move(problem); }

    // Play/Stop shows Stop (true) or Play.
    bool ShowsStop() const { return FShowsStop; }

    static constexpr const char* DeleteQuestion = "Delete current stream?";
    static constexpr const char* NoCaptureText = "Waiting for the input device:";

private:
    void SetPlayStop(bool stop);
    void ShowRow(const TStationPtr& station);

    TStreamButtons FButtons;
    TStreamGridView& FStreams;
    TLogView& FLogs;
    const TLanguage& FLanguage;
    String FSettingsFile;
    TEditStation FEditStation;
    TConfirm FConfirm;
    TCaptureProblem FCaptureProblem;
    bool FShowsStop = false;
};

// Asks through the window's message box (confirmation, Yes and No).
TStreamActions::TConfirm ConfirmWithMessageBox(TskSkinMessage* msg);

} // namespace vd
