#pragma once
// CSWFRC: our movie writer. Each placement the motion exporter sends is drawn into a 32-bit picture and
// becomes a shape filled with that picture; a shape that is only solid or gradient fills is written as curves
// instead. Every output frame places the shapes by the matrix and colour transform the placement's
// MotionTransform gives at that moment, at the depth the depth list orders; multi-state objects become buttons
// and mask objects clip the depths above them. The file is a zlib-compressed ("CWS") movie; version 101 writes
// an uncompressed version-6 movie.
#include "platform/gdi/MotionRC.h"

#include <QByteArray>
#include <QString>

#include <functional>

#include <map>
#include <memory>
#include <vector>

namespace OrvexGDI {

// A sound as a movie holds it: MP3 frames at 5512, 11025, 22050 or 44100 Hz.
struct SWFSound {
    QByteArray mp3;
    int sampleRate = 22050;
    bool stereo = false;
    quint32 samples = 0;
};

class CSWFRC : public CMotionRC {
public:
    // Reads a sound file into MP3 frames (false when it cannot); the sound libraries stand above this module.
    using SoundReader = std::function<bool(const QString& path, SWFSound& sound)>;

    // depthList: run ids bottom first. pageRect: document units, 750 to a pixel. version 101: plain version 6.
    CSWFRC(std::vector<long> depthList, const CRect& pageRect, double framesPerSecond, COLORREF background,
           bool transparentBackground, int version, int bitmapQuality);
    ~CSWFRC() override;

    // Makes the drawing surface; false when the frame is empty or larger than the format allows.
    bool Create();
    bool HasFailed() const { return m_failed; }
    // Frame sounds are written with it; without one they are left out and the movie plays silent.
    void SetSoundReader(SoundReader reader) { m_soundReader = std::move(reader); }
    // Pixel size of the movie.
    CSize GetMovieSize() const { return m_movieSize; }
    int GetWrittenFrameCount() const { return m_frameCount; }
    // The whole file as it stands now (the End tag added).
    QByteArray GetMovie() const;
    // Writes the movie through a safe replacement; false when it cannot be written.
    bool WriteFile(const QString& path) const;

    // CMotionRC
    void SetMotionTransform(MotionTransform transform) override;
    void SetMaskDepth(int depth, int maskEnd) override;
    void SetMorphDrawing(bool on) override;
    void SetButtonDrawing(bool on) override;
    void StartObject() override;
    void EndObject() override;
    void SetAnimationInfo(long runId, const QString& name, const void* object) override;
    void EndMorphDrawStep() override;
    void EndButtonDrawStep() override;
    void EmbedClip(const CRect& bounds, std::shared_ptr<CMotionClip> clip, int startMs) override;
    void SetCameraView() override;
    void PlayBackgroundSound(const QString& path) override;
    void SetFrameActions(const QString& actions) override;
    void EndAnimationFrame(const std::function<void(int)>& advance, bool lastFrame, int outputFrames, bool stop,
                           bool after) override;

protected:
    void PixelsChanged() override;
    void ShapeDrawn(const std::function<void(cairo_t*, bool)>& path, bool closedShape, const CGDIBrush* brush,
                    const CGDIPen* pen, const CGDIPen* edge) override;
    void OtherDrawing() override;

private:
    struct Character;
    struct Placement;
    struct VectorShape;
    struct Shown;
    struct ClipRun;

    // Turns what was drawn since the last step into a character (0 when nothing was drawn).
    int TakeDrawing();
    int DefineBitmapShape(const CRect& device);
    // A picture's shape filling the twips rectangle (x0, y0)-(x1, y1); argb: premultiplied, alpha first.
    int DefinePictureShape(const QByteArray& argb, int width, int height, int x0, int y0, int x1, int y1);
    // The character of what was drawn, placed by the transform being sent.
    Character& AddCharacter(int id);
    // The clip embedded in the placement being sent, as a character.
    int TakeClip();
    // The clip's character at the output frame being written (its video frame written when it changed);
    // ratio: the video frame to show, -1 for pictures. 0 when the clip shows nothing.
    int ClipFrameCharacter(long runId, int& ratio);
    int DefineVectorShape();
    int DefineButton(const std::vector<int>& states);
    void ClearDrawing();
    // The depth of each placement of the frame, in its order.
    std::vector<int> AssignDepths() const;
    void WriteOutputFrame(const std::vector<int>& depths, double fraction, int index, int outputFrames);
    void AddTag(int code, const QByteArray& body);

    std::vector<long> m_depthList;
    CRect m_pageRect;
    double m_fps;
    COLORREF m_background;
    bool m_transparent;
    int m_version;
    int m_bitmapQuality;
    CSize m_movieSize;
    CSize m_surfaceSize;
    int m_margin = 0;
    detail::CairoSurface m_surface;

    QByteArray m_tags;
    int m_frameCount = 0;
    int m_nextId = 1;
    bool m_failed = false;

    // The placement being sent.
    MotionTransform m_transform;
    int m_maskDepth = -1;
    int m_maskEnd = -1;
    bool m_morph = false;
    bool m_button = false;
    bool m_inObject = false;
    long m_runId = -1;
    bool m_hasObject = false;
    std::vector<int> m_steps;
    bool m_drawn = false;
    bool m_strayPixels = false;
    bool m_vectorOnly = true;
    bool m_expectPixels = false;
    CRect m_dirty;              // device pixels the shapes since the last step can reach
    bool m_fullScan = false;    // something drew where no shape told
    std::vector<VectorShape> m_vectors;

    std::vector<Placement> m_placements;
    std::map<long, int> m_runCharacter;                 // the last character drawn for each run
    std::map<int, std::unique_ptr<Character>> m_characters;
    std::map<int, Shown> m_displayList;                 // by depth
    std::shared_ptr<CMotionClip> m_pendingClip;
    CRect m_pendingClipDevice;
    int m_pendingClipStart = 0;
    std::map<long, ClipRun> m_clipRuns;
    // The frame's key camera, when it has one.
    bool m_hasCamera = false;
    MotionTransform m_camera;
    SoundReader m_soundReader;
    std::map<QString, int> m_sounds;                    // by path: the sound's character, 0 when unreadable
    QString m_pendingActions;
    bool m_pendingPlay = false;
};

// The frame-script syntax as action bytes (the DoAction body, its end marker included). A line that is no
// statement gives false and its 1-based number in errorLine.
bool CompileFrameScript(const QString& script, QByteArray& actions, int* errorLine = nullptr);

} // namespace OrvexGDI

using OrvexGDI::CSWFRC;
