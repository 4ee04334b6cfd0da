/*
 * Follows the pointer over Count button rectangles. Track finds the button under the pointer and
 * raises exit and enter. Press marks that button down and may start the auto-repeat, which calls
 * Step with the pressed index. Release lifts it and reports whether the pointer was still over it.
 * While a button is held only it can become active: leaving it pauses the repeat and coming back
 * resumes it.
 */
#include "skin/controls/SkinButtonTracker.h"

namespace vd {

TskButtonTracker::TskButtonTracker(int Count, TEvents Events, TskAutoRepeat::TArm Arm,
                                   std::function<void()> Disarm)
    : FButtons(static_cast<std::size_t>(Count)), FEvents(std::move(Events)),
      FRepeat([this] { FEvents.Step(FPressed); }, std::move(Arm), std::move(Disarm)) {}

TskButtonTracker::TskButtonTracker(int Count, TEvents Events, TWinControl* Window, std::uintptr_t TimerId)
    : FButtons(static_cast<std::size_t>(Count)), FEvents(std::move(Events)),
      FRepeat([this] { FEvents.Step(FPressed); }, Window, TimerId) {}

void TskButtonTracker::Track(int X, int Y) {
    const int old = FActive;
    int now = -1;
    // When rectangles overlap, the first one containing the point wins.
    for (int i = 0; i < Count() && now == -1; ++i)
        if ((*this)[i].R.Contains(X, Y)) now = i;
    // While a button is held, the pointer over any other button leaves none active.
    if (FPressed != -1 && now != FPressed) now = -1;
    FActive = now;
    if (now == old) return;
    if (old != -1) Exit(old);
    if (now != -1) Enter(now);
}

bool TskButtonTracker::Press(int X, int Y) {
    Track(X, Y);
    if (FActive == -1) return false;
    FPressed = FActive;
    Down(FActive);
    return true;
}

void TskButtonTracker::Release() {
    if (FPressed == -1) return;
    const int p = FPressed;
    FPressed = -1;
    Up(p);
}

void TskButtonTracker::Leave() {
    // Only a held button gets Exit, so that its repeat pauses. Every button that still shows the
    // pointer then loses it, with one repaint for each.
    if (FActive != -1 && (*this)[FActive].Down) Exit(FActive);
    FActive = -1;
    for (TButton& b : FButtons)
        if (b.MouseIn) {
            b.MouseIn = false;
            FEvents.Repaint();
        }
}

void TskButtonTracker::Enter(int I) {
    for (TButton& b : FButtons)
        b.MouseIn = false;
    (*this)[I].MouseIn = true;
    FEvents.Repaint();
    if ((*this)[I].Down) FRepeat.Resume();
}

void TskButtonTracker::Exit(int I) {
    (*this)[I].MouseIn = false;
    FEvents.Repaint();
    if ((*this)[I].Down) FRepeat.Pause();
}

void TskButtonTracker::Down(int I) {
    TButton& b = (*this)[I];
    b.MouseIn = b.Down = true;
    FEvents.Repaint();
    // Repeats is optional; without it, or when it returns false, a press does not repeat.
    if (FEvents.Repeats && FEvents.Repeats(I)) FRepeat.Start();
}

void TskButtonTracker::Up(int I) {
    // The repeat stops first. Released over the button, it keeps MouseIn and still shows hot;
    // released elsewhere, it loses MouseIn.
    FRepeat.Stop();
    TButton& b = (*this)[I];
    b.Down = false;
    const bool over = FActive == I;
    if (!over) b.MouseIn = false;
    FEvents.Repaint();
    FEvents.Released(I, over);
}

} // namespace vd
