#pragma once
// CMotionRC: the render context of motion output (movies and animations). It takes each frame's objects as
// placements in a timeline rather than pixels, so the drawing of a frame tells it apart from other contexts:
// the frame's key camera reaches it first.
//
// The motion exporter sends, per frame, every object as one placement: its MotionTransform, a mask depth,
// then StartObject, SetAnimationInfo, the object's drawing and EndObject (a morph or a button brackets several
// drawing steps). EndAnimationFrame closes the frame and says how many output frames it lasts. The base does
// nothing with any of it; a movie writer derives from it.
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RenderContext.h"
#include "platform/gdi/ScriptOptions.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/geom/O2DCurve.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace OrvexGDI {

// Where one object is at the start and at the end of its tween, and which part of the tween this frame covers.
// Positions are document units, angles hundredths of a degree.
struct MotionTransform {
    int startX = 0;
    int startY = 0;
    int startAngle = 0;
    double startScaleX = 0.0;
    double startScaleY = 0.0;
    double startShear = 0.0;
    int endX = 0;
    int endY = 0;
    int endAngle = 0;
    double endScaleX = 0.0;
    double endScaleY = 0.0;
    double endShear = 0.0;
    bool morph = false;
    double tweenStart = 0.0;
    double tweenEnd = 0.0;
    int pathIndex = 0;
    CRGBColour startColour;
    CRGBColour previousColour;
    CRGBColour nextColour;
    O2DCurve motionPath;
    int offsetX = 0;
    int offsetY = 0;
    CTweenOptions tweenOptions;
    CScriptOptions scriptOptions;
};

// The moving picture a movie clip hands to motion output: the movie's frames by the time since the clip's start.
// A video gives its frames as FLV1 (Sorenson H.263) key frames, any other movie as 32-bit pictures. Called on
// the export's worker only.
class CMotionClip {
public:
    virtual ~CMotionClip();
    // Tells one movie from another: clips of the same key on one run are one stream.
    virtual QString GetKey() const = 0;
    virtual bool IsVideo() const = 0;
    // The pixel size of the frames VideoFrame or Picture gives.
    virtual QSize GetFrameSize() const = 0;
    // The movie's frame showing ms after the clip's start (looped as the clip loops); equal numbers show one
    // picture. -1 when the movie shows nothing.
    virtual int FrameAt(int ms) const = 0;
    // The frame's video bytes (empty when it cannot be made).
    virtual QByteArray VideoFrame(int frame) = 0;
    // The frame's picture (null when it cannot be made).
    virtual QImage Picture(int frame) = 0;
};

class CMotionRC : public CRenderContext {
public:
    ~CMotionRC() override;

    // One placement
    virtual void SetMotionTransform(MotionTransform transform);
    virtual void SetMaskDepth(int depth, int maskEnd);
    virtual void SetMorphDrawing(bool on);
    virtual void SetButtonDrawing(bool on);
    virtual void StartObject();
    virtual void EndObject();
    // Names the placement; object is the one drawn next, for identity only (null for a ghost in-between).
    virtual void SetAnimationInfo(long runId, const QString& name, const void* object);
    virtual void EndMorphDrawStep();
    virtual void EndButtonDrawStep();
    // True when the run's placement of the previous frame stays as it is, so nothing is sent for it now.
    virtual bool CanRecyclePlace(long runId);
    // A movie clip's drawing: its movie fills bounds (document units, mapped by the current transform) and
    // plays from startMs into the clip at the frame's first output frame.
    virtual void EmbedClip(const CRect& bounds, std::shared_ptr<CMotionClip> clip, int startMs);
    // The transform just set is the frame's key camera: its rectangle and angle frame the stage.
    virtual void SetCameraView();

    // One frame
    virtual void PlayBackgroundSound(const QString& path);
    virtual void SetFrameActions(const QString& actions);
    // Closes the frame; it lasts outputFrames output frames. advance (may be empty) is told each output frame
    // written. stop: the movie stops at the frame's end; after: the frame starts with a play.
    virtual void EndAnimationFrame(const std::function<void(int)>& advance, bool lastFrame, int outputFrames,
                                   bool stop, bool after);

protected:
    CMotionRC();
};

} // namespace OrvexGDI

using OrvexGDI::CMotionRC;
using OrvexGDI::MotionTransform;
