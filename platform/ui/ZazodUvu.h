#pragma once
// OrvexZazodUvu::ZazodUvu: the photo editor. It is given the photos to edit, each with its chain of adjustments
// (PhotoResource), and shows them in a strip beside a preview of the current one, drawn from a screen-sized copy:
// brightness and contrast, levels (Auto Levels, Auto Contrast) and hue, saturation and lightness are added,
// changed and removed, with the editor's own undo list, Reset and Compare with Original. Do is modal; on OK every
// changed photo is finished (a chain that cannot be applied while drawing is applied at full size on a worker,
// with progress). Like every modal question it goes through the responder, so that tests and scripts answer it:
// a scripted answer may edit the photos of Running() before it answers.
#include "platform/kernel/Ptr.h"
#include "platform/raster/PhotoResource.h"

#include <memory>
#include <vector>

class QWidget;

namespace OrvexACC {
class ContextDef;
}

namespace OrvexGDI {
class BitmapResource;
class CFilterParams;
}

namespace OrvexZazodUvu {

class ZazodUvu {
public:
    static constexpr int kDialogId = 7120;
    // The shortcut context of the editor's commands.
    static constexpr int kAcceleratorContext = 4;
    static int GetAcceleratorContext() { return kAcceleratorContext; }
    // The editor's commands, as its shortcut context lists them.
    enum Command {
        ZoomIn = 36001, ZoomOut, ZoomToFit, UndoStep, RedoStep, NextPhoto, PreviousPhoto, CompareWithOriginal
    };

    // The editor's shortcut context (named "ZazodUvu"), its commands with their default keys, at index.
    static std::unique_ptr<OrvexACC::ContextDef> InitAcceleratorContext(int index);

    explicit ZazodUvu(QWidget* parent);
    ~ZazodUvu();
    ZazodUvu(const ZazodUvu&) = delete;
    ZazodUvu& operator=(const ZazodUvu&) = delete;

    // Pictures are shown and edited in RGB whatever their own format.
    void SetForceRGB(bool on) { m_forceRgb = on; }
    // Adds a photo after the others; the editor keeps it. params and adjusted: the picture's chain and baked copy.
    PhotoResource* AddImage(const CPtr<OrvexGDI::BitmapResource>& resource, const OrvexGDI::CFilterParams* params,
                            const CPtr<OrvexGDI::BitmapResource>& adjusted);
    // The photo shown first (one of those added).
    void SetCurrentResource(PhotoResource* photo);
    PhotoResource* GetCurrentResource() const { return m_current; }
    // The photos in the order added.
    const std::vector<std::unique_ptr<PhotoResource>>& GetResources() const { return m_photos; }

    // Runs the editor; true on OK, when every changed photo has been finished.
    bool Do();
    // The editor's window while Do shows it, else null.
    QWidget* GetWindow() const { return m_window; }
    // The editor whose Do is running, else null.
    static ZazodUvu* Running();

    // The commands of the editor's shortcut context (the window's keys run them too).
    void RunCommand(int command);

private:
    class Window;
    bool RunWindow();
    bool FinishPhotos();

    QWidget* m_parent;
    bool m_forceRgb = false;
    std::vector<std::unique_ptr<PhotoResource>> m_photos;
    PhotoResource* m_current = nullptr;
    QWidget* m_window = nullptr;
    Window* m_shown = nullptr;
};

} // namespace OrvexZazodUvu
