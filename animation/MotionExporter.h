#pragma once
// MotionExporter: turns a key-frame animation into the placements a motion render context takes, frame by
// frame: one record per object and frame (mask objects ahead of what they clip, key cameras first), a depth
// for every run before anything is sent, a MotionTransform for every placement, marker names as script
// variables on the first frame, and each frame's own script. RunFlashExport writes the movie with our writer.
//
// CollectFrames runs on the user-interface thread; the rest may run on a worker while the document is not
// edited (the export's progress window is modal). The abort flag may be raised from any thread.
#include "document/FrameMarker.h"
#include "platform/gdi/MotionRC.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class CBaseDo;
class CSpread;
class CVantilDoc;

// One object on one frame as the exporter sees it.
struct MotionExportRecord {
    // Held where the export needs its content: key cameras, objects that are not ghosts, and the first and last
    // member of a run; null for the ghost in-betweens.
    CPtr<CBaseDo> object;
    qint32 runId = -1;
    quint32 objectId = 0;
    qint32 maskId = -1;
    qint32 maskEnd = -1;
    qint32 maskDepth = -1;
    int layerIndex = 0;
    bool keyCamera = false;
    QString name;
    OrvexGDI::CTweenOptions tweenOptions;
    OrvexGDI::CScriptOptions scriptOptions;
    // The next frame holds an object of the same run.
    bool continues = false;
    // The object counts as a key: no ghost, or an end of its run (which the movie draws as a key).
    bool key = false;
};

namespace KeyFrameHelper {

// Appends the records of one frame (nothing for a bad index). Every record holds its object here; the exporter
// lets go of the ghosts between a run's ends.
void CollectFrameObjects(CVantilDoc& document, std::vector<MotionExportRecord>& records, int frame);
// Builds one record and adds it (a key camera's goes to the front).
void AddFrameObjectRecord(const CSpread* next, const CPtr<CBaseDo>& object, std::vector<MotionExportRecord>& records,
                          qint32 maskId, qint32 maskEnd, int layerIndex);

} // namespace KeyFrameHelper

class MotionExporter {
public:
    enum class Result { Written, Cancelled, Failed };

    explicit MotionExporter(CVantilDoc& document);
    ~MotionExporter();
    MotionExporter(const MotionExporter&) = delete;
    MotionExporter& operator=(const MotionExporter&) = delete;

    // User-interface thread: the settings and every frame's lists.
    void CollectFrames();
    // Every frame's script compiles: false gives the 0-based frame and the 1-based line of the first error.
    bool CheckFrameScripts(int& frame, int& line) const;

    // Worker
    void BuildDepthOrder();
    // Sends every frame; a morph whose keys are missing ends the sending and marks the export failed.
    void RenderFrames(CMotionRC& rc);
    MotionTransform ComputeMotionTransform(qint32 runId, quint32 objectId, int frame,
                                           const OrvexGDI::CTweenOptions& tweenOptions,
                                           const OrvexGDI::CScriptOptions& scriptOptions);
    // Depth order, the writer, the frames and the file at path: Written, Cancelled (nothing written) or Failed
    // (nothing written). version: the movie's version (101: a plain version-6 movie).
    Result RunFlashExport(const QString& path, int version, const CRect& pageRect);

    // Any thread
    void Abort() { m_abort.store(true); }
    bool IsAborted() const { return m_abort.load(); }
    // Told (on the worker) the frame being sent and the frame count.
    void SetProgress(std::function<void(int frame, int frames)> progress) { m_progress = std::move(progress); }
    // Told (on the worker) how far the frame being sent is: the record being generated and the records placed,
    // of the frame's records; both are 0 as each frame starts.
    void SetObjectProgress(std::function<void(int generated, int placed, int records)> progress)
    {
        m_objectProgress = std::move(progress);
    }
    // The Flash job a progress window runs: RunFlashExport into the target set before; its result is kept.
    void SetFlashTarget(const QString& path, int version, const CRect& pageRect);
    void RunFlashJob();
    Result GetJobResult() const { return m_jobResult; }

    // Inspect
    int GetFrameCount() const { return m_frameCount; }
    double GetFramesPerSecond() const { return m_fps; }
    // Output frames of frame i: its duration in whole output frames, truncated.
    int OutputFrames(int frame) const;
    const std::vector<long>& GetDepthList() const { return m_depthList; }
    const std::vector<std::vector<MotionExportRecord>>& GetFrameRecords() const { return m_frameRecords; }
    // The first frame's marker variables, one "var name = n;" line per named marker.
    QString MarkerVariables() const;

private:
    void FindKeyNeighbours(quint32 objectId, qint32 runId, int& previous, int& next) const;
    void FindRunFrameSpan(qint32 runId, int& first, int& last) const;
    CPtr<CBaseDo> GetRunObjectOnFrame(qint32 runId, int frame) const;
    const MotionExportRecord* GetRunRecordOnFrame(qint32 runId, int frame) const;
    bool IsMorphRun(qint32 runId) const;
    void DrawObject(const CPtr<CBaseDo>& object, CMotionRC& rc, const CPoint& offset = CPoint(0, 0)) const;
    // The in-betweens a morph blends through between two key frames: the output frames of their stretch, at least 1.
    int MorphStepCount(int previous, int next) const;
    // One morph placement: a step of the blend between the record's keys for each output frame; false when a key
    // is missing (nothing is sent then).
    bool SendMorph(const MotionExportRecord& record, const MotionTransform& t, int outputFrames, CMotionRC& rc);
    void DrawHitArea(const CPtr<CBaseDo>& object, CMotionRC& rc) const;
    // The fill colours of a run's first, previous and next keys into t, when all three are filled objects
    // (groups: when all three are groups whose children share the fill); firstDiffers: the first key differs
    // from the previous beyond a tween, so the tween starts from the previous colour.
    static void GetFillColours(CBaseDo& first, CBaseDo& previous, CBaseDo& next, bool firstDiffers, MotionTransform& t);
    static void GetGroupColours(CBaseDo& first, CBaseDo& previous, CBaseDo& next, bool firstDiffers,
                                MotionTransform& t);

    CVantilDoc& m_document;
    std::atomic<bool> m_abort{false};
    bool m_failed = false;   // the frames could not all be sent
    std::function<void(int, int)> m_progress;
    std::function<void(int, int, int)> m_objectProgress;
    QString m_targetPath;
    int m_targetVersion = 6;
    CRect m_targetRect;
    Result m_jobResult = Result::Failed;
    COLORREF m_background = 0;
    bool m_transparent = false;
    double m_fps = 24.0;
    int m_layerCount = 0;
    int m_bitmapQuality = 100;
    int m_frameCount = 0;
    std::vector<int> m_durations;
    std::vector<qint32> m_morphRuns;
    std::vector<QString> m_sounds;
    std::vector<CFrameMarker> m_markers;
    std::vector<QString> m_actions;
    std::vector<std::vector<MotionExportRecord>> m_frameRecords;
    std::vector<long> m_depthList;

    // Looked up once per export rather than walked for every placement.
    void IndexRecords();
    struct Geometry {
        CPoint registration;
        CSize half;
    };
    const Geometry& GeometryOf(const CPtr<CBaseDo>& object);
    std::unordered_map<qint64, const MotionExportRecord*> m_recordByRunFrame;
    std::unordered_map<qint32, std::vector<int>> m_runKeyFrames;     // frames whose record is a key, in order
    std::unordered_map<qint32, std::pair<int, int>> m_runSpan;      // first and last frame
    std::unordered_map<quint32, int> m_objectFirstFrame;
    std::unordered_map<const CBaseDo*, Geometry> m_geometry;
    std::map<std::pair<const CBaseDo*, const CBaseDo*>, std::pair<bool, std::pair<double, double>>> m_differs;
    bool Differs(CBaseDo& from, CBaseDo& to, double& xScale, double& yScale);
};
