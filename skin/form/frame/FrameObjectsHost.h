#pragma once
// TskFrameObjectsHost: what the caption objects' part asks of its frame beyond the frame host:
// whether the system-menu button shows the form's icon, the hint window for the objects' hints,
// and the sibling parts a caption acts through (made after it, so asked for when needed).
namespace vd {

class TskSkinForm;
class TskSkinHint;
class TskFrameStates;
class TskFrameGeometry;
class TskFramePainter;
class TskFrameMenuMode;

class TskFrameObjectsHost {
public:
    // The frame the objects are made for: they draw with its parts and act on its window.
    virtual TskSkinForm* ObjectsFrame() = 0;
    virtual bool ShowIcon() const = 0;
    virtual TskSkinHint* SkinHint() const = 0;
    virtual TskFrameStates& States() const = 0;
    virtual TskFrameGeometry& Geometry() const = 0;
    virtual TskFramePainter& Painter() const = 0;
    virtual TskFrameMenuMode& Menus() const = 0;

protected:
    ~TskFrameObjectsHost() = default;
};

} // namespace vd
