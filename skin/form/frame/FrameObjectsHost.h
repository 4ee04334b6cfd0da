#pragma once
// TskFrameObjectsHost: what the caption objects' part asks of its frame beyond the frame host:
// whether the system-menu button shows the form's icon, the hint window for the objects' hints,
// and the sibling parts a caption acts through (made after it, so asked for when needed); the
// caption objects it makes act on their frame through it and the frame host alone.
namespace vd {

class TskSkinHint;
class TskFrameStates;
class TskFrameGeometry;
class TskFramePainter;
class TskFrameMenuMode;
class TskFrameObjects;
class TskFrameSystemMenu;

class TskFrameObjectsHost {
public:
    virtual bool ShowIcon() const = 0;
    virtual TskSkinHint* SkinHint() const = 0;
    virtual TskFrameStates& States() const = 0;
    virtual TskFrameGeometry& Geometry() const = 0;
    virtual TskFramePainter& Painter() const = 0;
    virtual TskFrameMenuMode& Menus() const = 0;
    // The caption objects' own part, whose events they raise, and the menu the icon button opens.
    virtual TskFrameObjects& Objects() const = 0;
    virtual TskFrameSystemMenu& SystemMenu() const = 0;

protected:
    ~TskFrameObjectsHost() = default;
};

} // namespace vd
