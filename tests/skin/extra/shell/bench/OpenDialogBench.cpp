// The open-file dialog on folders of 1,000, 10,000 and 50,000 files in each view (0 large icons,
// 1 small icons, 2 list, 3 details): the time to show it, reading the folder and painting it
// once (aim: well under a second at 50,000), and a click on a row with the repaint after it
// (aim: under a frame). Arguments: files, view.
#include "platform/shell/namespace/ShellNamespace.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/win/Windows.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/controls/SkinButton.h"
#include "skin/extra/shell/SkinOpenDialog.h"
#include "skin/extra/shell/SkinOpenDlgForm.h"
#include "skin/extra/shell/SkinShellFolder.h"
#include "skin/extra/shell/SkinShellListView.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace vd;

// One folder of Files empty files per count, made once for the whole run.
const String& BigFolder(int Files) {
    static vd::test::TTempDir dir;
    static std::map<int, String> made;
    auto it = made.find(Files);
    if (it != made.end()) return it->second;
    const String path = dir.File("files-" + std::to_string(Files));
    ::mkdir(path.c_str(), 0755);
    for (int i = 0; i < Files; ++i) {
        const String name = path + "/track " + std::to_string(i) + ".mp3";
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0) throw std::runtime_error("cannot make " + name);
        ::close(fd);
    }
    return made.emplace(Files, path).first->second;
}

struct TDialog {
    explicit TDialog(int Files, int View) {
        ShellEnvironment env;
        env.Home = "/nonexistent-home";
        env.MountInfo = "27 1 8:2 / / rw - ext4 /dev/sda2 rw\n";
        Ns = std::make_unique<TShellNamespace>(env);
        SetShellNamespace(Ns.get());
        Owner = new TForm(Application);
        Dlg = new TskSkinOpenDialog(Owner);
        Dlg->InitialDir = BigFolder(Files);
        Dlg->ViewStyle = View;
    }
    ~TDialog() {
        Owner->Free();
        SetShellNamespace(nullptr);
    }
    // Shows the dialog, runs Action in it once it is painted, and closes it.
    void Show(const std::function<void(TskOpenDlgForm&)>& Action) {
        TModalLoopHookScope hook([&](TCustomForm& f) {
            auto& form = static_cast<TskOpenDlgForm&>(f);
            Application->ProcessMessages();
            Action(form);
            form.CancelButton->ButtonClick();
        });
        Dlg->ShowOpenForm();
    }
    std::unique_ptr<TShellNamespace> Ns;
    TForm* Owner = nullptr;
    TskSkinOpenDialog* Dlg = nullptr;
};

void BM_OpenDialogShow(benchmark::State& state) {
    TDialog d(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int rows = 0;
    for (auto _ : state)
        d.Show([&](TskOpenDlgForm& f) { rows = f.FileList->Items().Count(); });
    if (rows != state.range(0)) state.SkipWithError("the dialog did not list the folder");
}

void BM_OpenDialogClick(benchmark::State& state) {
    TDialog d(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    d.Show([&](TskOpenDlgForm& f) {
        int k = 0;
        for (auto _ : state) {
            const TRect r = f.FileList->ItemRect(k++ % 3);
            const LPARAM at = MakeLParam(r.Left + 3, r.Top + 3);
            f.FileList->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
            f.FileList->Perform(WM_LBUTTONUP, 0, at);
            Application->ProcessMessages(); // the repaint
        }
        if (f.FileNameEdit->Text().empty()) state.SkipWithError("no row was chosen");
    });
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int files : {1000, 10000, 50000})
        for (int view : {0, 1, 2, 3})
            b->Args({files, view});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OpenDialogShow)->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_OpenDialogClick)->Apply(Sizes)->MinTime(0.2);

} // namespace
