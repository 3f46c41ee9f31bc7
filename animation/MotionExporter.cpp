/*
 * Turns an animation document into a Flash movie in two passes: the document is first copied into
 * records for every frame, then the records are played into a writer one frame at a time.
 * CollectFrames does the first pass and has to run before the script check or an export. Its
 * records are indexed by run and frame, and the lookups hand out pointers into them, so whatever
 * reorders or empties the records must index them again. RunFlashExport orders the depths, lets
 * RenderFrames work out a motion for each record and send it as a morph, button, camera or plain
 * drawing, and then gives the records up. A further export therefore starts with CollectFrames
 * again.
 */
#include "animation/MotionExporter.h"

#include "animation/KeyCameraDo.h"
#include "animation/KeyFrameMorph.h"
#include "animation/KeyFrameTween.h"
#include "animation/MovieClipDo.h"
#include "animation/StateDo.h"
#include "document/AnimationOptions.h"
#include "document/DocumentExternalFile.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "platform/common/OCFileName.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/SWFRC.h"
#include "platform/kernel/Verify.h"
#include "platform/video/SoundEncoder.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Counts a frame's record as placed when its turn ends, whichever way the sending loop leaves it.
class PlacedCounter {
public:
    explicit PlacedCounter(int& placed) : m_placed(placed) {}
    ~PlacedCounter() { ++m_placed; }
    // A copy would count the same record a second time when it went out of scope.
    PlacedCounter(const PlacedCounter&) = delete;
    PlacedCounter& operator=(const PlacedCounter&) = delete;

private:
    // A reference to the loop's own counter, so the counter has to be declared outside the loop
    // body that holds this object.
    int& m_placed;
};

constexpr int kMaskLayerFlag = 4;

// An id of -1 stands for an object that belongs to no run. The id is kept to 32 bits because
// IndexRecords packs it into the upper half of a 64-bit key.
qint32 RunIdOf(const CBaseDo& object)
{
    return static_cast<qint32>(object.GetAnimationID());
}

bool IsKeyCamera(const CBaseDo* object)
{
    return dynamic_cast<const CKeyCameraDo*>(object) != nullptr;
}

// A layer that holds objects other than a lone key camera.
bool HoldsContent(const CLayer& layer)
{
    const int count = layer.GetObjectCount();
    return count > 1 || (count == 1 && !IsKeyCamera(layer.GetObject(0).get()));
}

// A null spread gives false, since the loop condition tests it before the layers are counted.
bool SpreadHoldsRun(const CSpread* spread, qint32 runId)
{
    for (int l = 0; spread && l < spread->GetLayerCount(); ++l) {
        const CPtr<CLayer> layer = spread->GetLayer(l);
        for (int i = 0; i < layer->GetObjectCount(); ++i) {
            if (RunIdOf(*layer->GetObject(i)) == runId)
                return true;
        }
    }
    return false;
}

// The object's own shape before shear and rotation, and the transform that applies them.
CRect UntransformedBounds(const CPtr<CBaseDo>& object, O2DLtGeneral& shearRotate)
{
    // The work is done on a clone, so the document's object keeps its place. Where the transform
    // has no inverse the clone stays as it is, and the bounds are those of the sheared and turned
    // shape.
    shearRotate = object->GetShearRotateTransform();
    const CPtr<CBaseDo> clone = object->Clone();
    if (const auto inverse = shearRotate.GetInverse())
        clone->Transform(*inverse);
    return clone->GetBounds();
}

// Half the size is measured from the left and top to the rounded centre, as GeometryOf does it:
// for left 10 and right 15 the centre is 25 / 2 = 12, and the half width 2. SendMorph compares two
// of these to keep blended steps centred.
CSize HalfSize(const CPtr<CBaseDo>& object)
{
    O2DLtGeneral t;
    const CRect r = UntransformedBounds(object, t);
    return CSize((r.left + r.right) / 2 - r.left, (r.top + r.bottom) / 2 - r.top);
}

// An object with states is represented by state 0 wherever motion is worked out. A null object
// comes back as null, because the cast of a null pointer fails and the object itself is returned.
CPtr<CBaseDo> FirstState(const CPtr<CBaseDo>& object)
{
    if (const auto* state = dynamic_cast<const CStateDo*>(object.get()))
        return state->GetState(0);
    return object;
}

// The colour of an object's solid fill (black when its fill is of another kind), with the alpha given.
OrvexGDI::CRGBColour FillColourOf(const CFill* fill, BYTE alpha)
{
    const auto* solid = dynamic_cast<const CFillSolid*>(fill);
    const COLORREF rgb = solid ? solid->GetColour().GetRGB() : RGB(0, 0, 0);
    return OrvexGDI::CRGBColour(rgb, QString(), 0, alpha);
}

// A key's alpha: a flat transparency's level, else its solid fill's alpha, else its fill's, else opaque.
BYTE KeyAlphaOf(const CFill* fill, const CFill* transparency)
{
    // The level is clamped before it is cut to a byte; 256 would otherwise wrap round to 0.
    if (const auto* flat = dynamic_cast<const CTransparencyFlat*>(transparency))
        return BYTE(std::clamp(flat->GetLevel(), 0, 255));
    return fill ? fill->GetAlpha() : BYTE(255);
}

} // namespace

namespace KeyFrameHelper {

// Appends one record for the object, save that a key camera goes to the front of the list. The
// mask arguments are -1 for an object that is no mask. Whether the record is a key is left open
// here and settled by CollectFrameObjects. A null object adds nothing.
void AddFrameObjectRecord(const CSpread* next, const CPtr<CBaseDo>& object, std::vector<MotionExportRecord>& records,
                          qint32 maskId, qint32 maskEnd, int layerIndex)
{
    if (!object)
        return;
    MotionExportRecord record;
    record.runId = RunIdOf(*object);
    record.objectId = object->GetID();
    record.name = object->GetPlainName(0);
    record.tweenOptions = object->GetTweenOptions();
    record.scriptOptions = object->GetScriptOptions();
    record.keyCamera = IsKeyCamera(object.get());
    record.layerIndex = layerIndex;
    record.maskId = maskId;
    record.maskEnd = maskEnd;
    record.maskDepth = -1;
    // Ends of a run are held even as ghosts; the caller tells them by the continues flags around them.
    record.continues = next && record.runId != -1 && SpreadHoldsRun(next, record.runId);
    record.object = object;
    if (record.keyCamera) {
        records.push_back(std::move(record));
        // Rotating the reversed range by one moves the new last record to the front and keeps the
        // others in order: a, b, camera becomes camera, a, b. The camera is thus sent before the
        // objects of its frame.
        std::rotate(records.rbegin(), records.rbegin() + 1, records.rend());
        return;
    }
    records.push_back(std::move(record));
}

// Walks the layers from the bottom up. A mask's objects are recorded just before those of the
// lowest layer it covers, and under that layer's index, so in the depth order they come below
// everything they mask. A mask layer is passed over when its own turn comes, and one whose depth
// matches no layer below leaves no record.
void CollectFrameObjects(CVantilDoc& document, std::vector<MotionExportRecord>& records, int frame)
{
    const CPtr<CSpread> spread = document.GetSpread(frame);
    if (!spread || frame < 0)
        return;
    const CPtr<CSpread> next = frame + 1 < document.GetSpreadCount() ? document.GetSpread(frame + 1) : CPtr<CSpread>();
    const size_t firstNew = records.size();
    const int layers = spread->GetLayerCount();
    int uncovered = 0;
    for (int l = 0; l < layers; ++l) {
        const CPtr<CLayer> layer = spread->GetLayer(l);
        // The highest mask layer above whose depth reaches down to this layer.
        int mask = -1;
        for (int m = l + 1; m < layers; ++m) {
            const CPtr<CLayer> candidate = spread->GetLayer(m);
            // The test is for equality, so a mask matches just the lowest layer it covers: a mask
            // on layer 3 with depth 2 matches layer 1 and not layer 2. That keeps its objects from
            // being recorded once per covered layer.
            if (candidate->HasFlag(kMaskLayerFlag) && candidate->GetEffectiveMaskDepth() == m - l)
                mask = m;
        }
        if (mask >= 0) {
            qint32 maskId = -1;
            // Looks for the run that names the mask, from the topmost covered layer down. Within a
            // layer it takes the last object on the frame where the layer holds the most, and the
            // earliest such frame on a tie. All frames are searched, not just this one, so the
            // answer does not hang on what this frame happens to hold.
            for (int n = mask - 1; n >= uncovered && maskId == -1; --n) {
                int most = 0;
                for (int f = 0; f < document.GetSpreadCount(); ++f) {
                    const CPtr<CSpread> s = document.GetSpread(f);
                    if (n >= s->GetLayerCount())
                        continue;
                    const CPtr<CLayer> covered = s->GetLayer(n);
                    if (HoldsContent(*covered) && covered->GetObjectCount() > most) {
                        most = covered->GetObjectCount();
                        maskId = RunIdOf(*covered->GetObject(covered->GetObjectCount() - 1));
                    }
                }
            }
            qint32 maskEnd = -1;
            // Unlike the id above, the end comes from this frame alone: the last object of the
            // topmost covered layer that has content here. Where nothing is found, the mask
            // object's own run stands in for it.
            for (int n = mask - 1; n >= uncovered && maskEnd == -1; --n) {
                const CPtr<CLayer> covered = spread->GetLayer(n);
                if (HoldsContent(*covered))
                    maskEnd = RunIdOf(*covered->GetObject(covered->GetObjectCount() - 1));
            }
            const CPtr<CLayer> maskLayer = spread->GetLayer(mask);
            for (int i = 0; i < maskLayer->GetObjectCount(); ++i) {
                const CPtr<CBaseDo> object = maskLayer->GetObject(i);
                const qint32 own = RunIdOf(*object);
                AddFrameObjectRecord(next.get(), object, records, maskId == -1 ? own : maskId,
                                     maskEnd == -1 ? own : maskEnd, l);
            }
        }
        if (!layer->HasFlag(kMaskLayerFlag)) {
            for (int i = 0; i < layer->GetObjectCount(); ++i)
                AddFrameObjectRecord(next.get(), layer->GetObject(i), records, -1, -1, l);
        }
        uncovered = l + 1;
    }
    // Ghost in-betweens keep their object here; the exporter drops them once it knows where each run ends.
    for (size_t i = firstNew; i < records.size(); ++i)
        records[i].key = records[i].object && !records[i].object->IsGhost();
}

} // namespace KeyFrameHelper

MotionExporter::MotionExporter(CVantilDoc& document) : m_document(document) {}

MotionExporter::~MotionExporter() = default;

// Copies what the export needs out of the document, replacing anything collected before. The frame
// rate falls back to 24 when the option is not positive, which keeps the later divisions by it
// valid. The layer count is taken from the first frame and is used for all of them.
void MotionExporter::CollectFrames()
{
    const AnimationOptions& options = m_document.GetAnimationOptions();
    m_fps = options.GetFramesPerSecond() > 0 ? double(options.GetFramesPerSecond()) : 24.0;
    m_frameCount = m_document.GetSpreadCount();
    m_layerCount = m_frameCount > 0 ? m_document.GetSpread(0)->GetLayerCount() : 0;
    m_background = options.GetBackgroundColour();
    m_transparent = options.GetTransparentBackground();
    m_bitmapQuality = options.GetFlashBitmapQuality();
    m_durations.clear();
    m_sounds.clear();
    m_markers.clear();
    m_actions.clear();
    m_frameRecords.clear();
    for (int i = 0; i < m_frameCount; ++i) {
        const CPtr<CSpread> spread = m_document.GetSpread(i);
        m_durations.push_back(spread->GetDuration());
        m_sounds.push_back(spread->GetSound().GetSourceFile().Get().isEmpty() ? QString() : spread->GetSound().GetPath().Get());
        m_markers.push_back(spread->GetFrameMarker());
        m_actions.push_back(spread->GetFrameActions());
        std::vector<MotionExportRecord> records;
        KeyFrameHelper::CollectFrameObjects(m_document, records, i);
        m_frameRecords.push_back(std::move(records));
    }
    // The pass below asks for the span of runs, so the index has to exist before it starts.
    IndexRecords();
    // Only the ends of a run, and objects that are no ghosts, keep their content: the ghosts between are
    // placed by their motion alone. A held end counts as a key (the document keeps its flags).
    for (int f = 0; f < static_cast<int>(m_frameRecords.size()); ++f) {
        for (MotionExportRecord& record : m_frameRecords[f]) {
            // Key cameras are passed over, so a ghost camera keeps its object but does not become
            // a key of its run.
            if (!record.object || record.keyCamera || record.key)
                continue;
            int first = -1, last = -1;
            FindRunFrameSpan(record.runId, first, last);
            // For a run on frames 2 to 6 with real objects on 2 and 4 and ghosts on 3, 5 and 6,
            // the ghost on 6 becomes a key as the last frame, while those on 3 and 5 lose their
            // object. The keys are then 2, 4 and 6.
            if (record.runId == -1 || f == first || f == last)
                record.key = true;
            else
                record.object = nullptr;
        }
    }
    // Keys were added above, so the list of key frames per run is built a second time.
    IndexRecords();
}

// Rebuilds every lookup from m_frameRecords. The run index holds pointers to the records, and the
// geometry and difference caches are keyed by object address, so none of them may outlive the
// records they were made from. Called on empty records it simply clears them all.
void MotionExporter::IndexRecords()
{
    m_recordByRunFrame.clear();
    m_runKeyFrames.clear();
    m_runSpan.clear();
    m_objectFirstFrame.clear();
    m_geometry.clear();
    m_differs.clear();
    for (int f = 0; f < static_cast<int>(m_frameRecords.size()); ++f) {
        for (const MotionExportRecord& record : m_frameRecords[f]) {
            // Frames are visited in rising order and emplace keeps an existing entry, so the
            // earliest frame of the object stays.
            m_objectFirstFrame.emplace(record.objectId, f);
            // The run id fills the upper 32 bits and the frame the lower: run 5 on frame 3 gives 5
            // * 4294967296 + 3 = 21474836483.
            const qint64 key = (static_cast<qint64>(record.runId) << 32) | static_cast<quint32>(f);
            // A run can have more than one record on a frame. The first one represents it, and the
            // rest must not add the same key frame again.
            if (!m_recordByRunFrame.emplace(key, &record).second)
                continue;
            auto [span, added] = m_runSpan.emplace(record.runId, std::make_pair(f, f));
            span->second.second = f;
            // Frames are added in rising order, and FindKeyNeighbours relies on that when it stops
            // at the first later key.
            if (record.key)
                m_runKeyFrames[record.runId].push_back(f);
        }
    }
}

// Measures an object once and keeps the result, as the same keys are asked for on every frame of
// their stretch. The registration point is the centre of the upright shape carried through the
// object's own shear and rotation.
const MotionExporter::Geometry& MotionExporter::GeometryOf(const CPtr<CBaseDo>& object)
{
    auto found = m_geometry.find(object.get());
    if (found != m_geometry.end())
        return found->second;
    O2DLtGeneral t;
    const CRect r = UntransformedBounds(object, t);
    Geometry g;
    g.registration = CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    t.ApplyTo(g.registration);
    g.half = CSize((r.left + r.right) / 2 - r.left, (r.top + r.bottom) / 2 - r.top);
    return m_geometry.emplace(object.get(), g).first->second;
}

// Answers whether a plain tween cannot turn one object into the other, and gives the scales
// between them. The cache key is an ordered pair, so the comparison from a to b is stored apart
// from that from b to a.
bool MotionExporter::Differs(CBaseDo& from, CBaseDo& to, double& xScale, double& yScale)
{
    const auto key = std::make_pair(static_cast<const CBaseDo*>(&from), static_cast<const CBaseDo*>(&to));
    auto found = m_differs.find(key);
    if (found == m_differs.end()) {
        double sx = 1, sy = 1;
        const bool differs = KeyFrameHelper::DiffersBeyondTween(from, to, sx, sy);
        found = m_differs.emplace(key, std::make_pair(differs, std::make_pair(sx, sy))).first;
    }
    xScale = found->second.second.first;
    yScale = found->second.second.second;
    return found->second.first;
}

bool MotionExporter::CheckFrameScripts(int& frame, int& line) const
{
    for (size_t i = 0; i < m_actions.size(); ++i) {
        QByteArray actions;
        if (!OrvexGDI::CompileFrameScript(m_actions[i], actions, &line)) {
            frame = static_cast<int>(i);
            return false;
        }
    }
    frame = -1;
    line = 0;
    return true;
}

// How many movie frames a document frame lasts, with the remainder dropped: 100 ms at 24 frames a
// second is 100 / 41.67 = 2.4, so 2. A frame shorter than one movie frame gives 0, as does an
// index out of range.
int MotionExporter::OutputFrames(int frame) const
{
    if (frame < 0 || frame >= static_cast<int>(m_durations.size()))
        return 0;
    return static_cast<int>(std::trunc(m_durations[frame] / (1000.0 / m_fps)));
}

namespace {

// A marker's name as a script variable: letters, digits, "_" and "$" stay, anything else becomes "_", and a name
// that starts with a digit gets a "_" before it. A name with a blank or a quote would otherwise break the whole
// first frame's script.
QString markerVariableName(const QString& name)
{
    QString variable;
    variable.reserve(name.size() + 1);
    for (const QChar c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
                           || c == u'$';
        variable += plain ? c : QLatin1Char('_');
    }
    // By now anything outside the plain set has been replaced, so only 0 to 9 can count as a digit
    // here. For example, "2nd go" has become "2nd_go" and leaves as "_2nd_go".
    if (!variable.isEmpty() && variable.front().isDigit())
        variable.prepend(QLatin1Char('_'));
    return variable;
}

} // namespace

QString MotionExporter::MarkerVariables() const
{
    QString lines;
    int total = 0;
    for (int k = 0; k < m_frameCount && k < static_cast<int>(m_markers.size()); ++k) {
        // The marked frame's own length is added before its variable is written, so the value is
        // one past that frame's last movie frame: with lengths 12 and 24, a marker on the second
        // frame gets 37.
        total += OutputFrames(k);
        // The cleaned name holds no percent sign, so filling in the number afterwards cannot hit a
        // placeholder inside the name.
        if (!m_markers[k].GetName().isEmpty())
            lines += QStringLiteral("var %1 = %2;\r\n").arg(markerVariableName(m_markers[k].GetName())).arg(total + 1);
    }
    return lines;
}

// The list behind this is filled twice over: BuildDepthOrder uses it while it counts slots and
// empties it, then ComputeMotionTransform fills it again during rendering.
bool MotionExporter::IsMorphRun(qint32 runId) const
{
    return std::find(m_morphRuns.begin(), m_morphRuns.end(), runId) != m_morphRuns.end();
}

// The pointer leads into m_frameRecords and holds until the records are changed or cleared. For
// run -1 it gives just the first record without a run on that frame, which is why
// ComputeMotionTransform looks such objects up by their id.
const MotionExportRecord* MotionExporter::GetRunRecordOnFrame(qint32 runId, int frame) const
{
    if (frame < 0 || frame >= static_cast<int>(m_frameRecords.size()))
        return nullptr;
    const auto found = m_recordByRunFrame.find((static_cast<qint64>(runId) << 32) | static_cast<quint32>(frame));
    return found != m_recordByRunFrame.end() ? found->second : nullptr;
}

// An empty result has two causes: the run is not on the frame, or its object there was a ghost
// in-between whose content was dropped.
CPtr<CBaseDo> MotionExporter::GetRunObjectOnFrame(qint32 runId, int frame) const
{
    const MotionExportRecord* record = GetRunRecordOnFrame(runId, frame);
    return record ? record->object : CPtr<CBaseDo>();
}

// Merges the stacking orders of all frames into one list of run ids, layer by layer, which the
// writer receives as its depths. An ordinary run takes one slot where it can, and a morph takes
// one per movie frame because each of its steps is a separate drawing. The mask depths are then
// read off the finished list.
void MotionExporter::BuildDepthOrder()
{
    m_depthList.clear();
    for (int layer = 0; layer < m_layerCount; ++layer) {
        std::vector<long> list;
        for (int f = 0; f < static_cast<int>(m_frameRecords.size()); ++f) {
            // Marks the place behind the last run handled on this frame. With A, B in the list and
            // a frame holding A, C, B, the search for C starts behind A and fails, so C goes in
            // there and gives A, C, B. If a frame holds B before A, A is not found behind B and
            // gets a second slot.
            size_t cursor = 0;
            for (const MotionExportRecord& record : m_frameRecords[f]) {
                if (record.layerIndex != layer)
                    continue;
                const qint32 u = record.runId;
                bool morph = IsMorphRun(u);
                // A ghost in-between has no object to compare, so it relies on the run having been
                // marked at an earlier frame.
                if (!morph && record.object && record.continues) {
                    for (int g = f + 1; g < static_cast<int>(m_frameRecords.size()); ++g) {
                        // In-betweens without content are stepped over, so the comparison is with
                        // the next key of the run, and it ends there whatever the outcome.
                        const CPtr<CBaseDo> later = GetRunObjectOnFrame(u, g);
                        if (!later)
                            continue;
                        double sx = 1, sy = 1;
                        if (KeyFrameHelper::DiffersBeyondTween(*record.object, *later, sx, sy)) {
                            m_morphRuns.push_back(u);
                            morph = true;
                        }
                        break;
                    }
                }
                int copies = 1;
                if (morph && record.continues)
                    copies = static_cast<int>(std::lround(m_durations[f] / (1000.0 / m_fps)));
                const auto at = std::find(list.begin() + static_cast<std::ptrdiff_t>(cursor), list.end(), u);
                if (at != list.end()) {
                    cursor = static_cast<size_t>(at - list.begin());
                    if (copies >= 2)
                        list.insert(list.begin() + static_cast<std::ptrdiff_t>(cursor), static_cast<size_t>(copies), u);
                    // Steps over all slots of the run, so the next object of the frame lands above
                    // the last of them.
                    while (cursor < list.size() && list[cursor] == u)
                        ++cursor;
                } else {
                    list.insert(list.begin() + static_cast<std::ptrdiff_t>(cursor), static_cast<size_t>(std::max(copies, 1)), u);
                    cursor += static_cast<size_t>(std::max(copies, 1));
                }
            }
        }
        m_depthList.insert(m_depthList.end(), list.begin(), list.end());
    }
    std::map<qint32, qint32> firstDepth;
    for (auto& frame : m_frameRecords) {
        for (MotionExportRecord& record : frame) {
            if (record.maskId == -1)
                continue;
            auto known = firstDepth.find(record.maskId);
            if (known == firstDepth.end()) {
                // The mask depth is the position of the naming run's first slot, counted from 0,
                // or -1 if the run is not in the list.
                const auto at = std::find(m_depthList.begin(), m_depthList.end(), record.maskId);
                known = firstDepth.emplace(record.maskId, at == m_depthList.end() ? -1 : static_cast<qint32>(at - m_depthList.begin())).first;
            }
            record.maskDepth = known->second;
        }
    }
    // Rendering finds the morphs afresh. Were the marks kept, the stretches before a run's first
    // morph would be sent as morphs too, although a tween can carry them.
    m_morphRuns.clear();
}

// Finds the stretch an object moves in. With keys on 0, 4 and 9, an object first seen on frame 4
// or 6 gets 4 and 9, and one first seen on 9 gets 9 and 9. Equal neighbours mean there is nothing
// to tween towards. A run without keys gives 0 and 0.
void MotionExporter::FindKeyNeighbours(quint32 objectId, qint32 runId, int& previous, int& next) const
{
    // previous: the last key at or before the object's first frame; next: the first key after it.
    const auto first = m_objectFirstFrame.find(objectId);
    const int c = first != m_objectFirstFrame.end() ? first->second : -1;
    previous = -1;
    next = -1;
    if (const auto keys = m_runKeyFrames.find(runId); keys != m_runKeyFrames.end()) {
        for (const int j : keys->second) {
            if (c >= 0 && j > c) {
                next = j;
                break;
            }
            previous = j;
        }
    }
    if (previous < 0)
        previous = 0;
    if (next < 0)
        next = previous;
}

// Both ends are -1 for a run the index does not know.
void MotionExporter::FindRunFrameSpan(qint32 runId, int& first, int& last) const
{
    const auto span = m_runSpan.find(runId);
    first = span != m_runSpan.end() ? span->second.first : -1;
    last = span != m_runSpan.end() ? span->second.second : -1;
}


// Works out where a record's motion starts and ends on this frame, from three objects: the run's
// first, the key at or before it and the key after it. Positions, angles and shears run between
// the two keys, while scales and the start colour are measured from the first object. If one of
// the three is missing, the transform is returned as constructed.
MotionTransform MotionExporter::ComputeMotionTransform(qint32 runId, quint32 objectId, int frame,
                                                       const OrvexGDI::CTweenOptions& tweenOptions,
                                                       const OrvexGDI::CScriptOptions& scriptOptions)
{
    MotionTransform t;
    int previous = frame, next = frame, first = frame, last = frame;
    (void)last;
    CPtr<CBaseDo> f, p, n;
    if (runId == -1) {
        // An object of no run stands still on its own frame.
        if (frame >= 0 && frame < static_cast<int>(m_frameRecords.size())) {
            for (const MotionExportRecord& record : m_frameRecords[frame]) {
                if (record.objectId == objectId && record.runId == -1)
                    f = p = n = FirstState(record.object);
            }
        }
    } else {
        FindKeyNeighbours(objectId, runId, previous, next);
        FindRunFrameSpan(runId, first, last);
        f = FirstState(GetRunObjectOnFrame(runId, first));
        p = FirstState(GetRunObjectOnFrame(runId, previous));
        n = FirstState(GetRunObjectOnFrame(runId, next));
    }
    if (!OC_VERIFY(f && p && n))
        return t;
    t.scriptOptions = scriptOptions;
    t.tweenOptions = tweenOptions;
    const CPoint start = GeometryOf(p).registration;
    const CPoint end = GeometryOf(n).registration;
    t.startX = start.x;
    t.startY = start.y;
    t.endX = end.x;
    t.endY = end.y;
    // With a single key the frame covers the whole of a motion that goes nowhere, and the division
    // by the span below is avoided.
    if (previous == next) {
        t.tweenStart = 0;
        t.tweenEnd = 1;
    } else if (tweenOptions.GetDurationTiming()) {
        // The share of the stretch goes by time. With durations 100, 300 and 600 between the keys,
        // the middle frame runs from 100 / 1000 = 0.1 to 400 / 1000 = 0.4; counted by frames, as
        // in the other branch, it would run from 1/3 to 2/3.
        double total = 0, before = 0;
        for (int k = previous; k < next; ++k)
            total += m_durations[k];
        for (int k = previous; k < frame; ++k)
            before += m_durations[k];
        t.tweenStart = total > 0 ? before / total : 0;
        t.tweenEnd = total > 0 ? (before + m_durations[frame]) / total : 1;
    } else {
        const double span = next - previous;
        t.tweenStart = (frame - previous) / span;
        t.tweenEnd = (frame - previous + 1) / span;
    }
    if (tweenOptions.GetRotateOnPath()) {
        t.startAngle = p->GetNormalAngle();
        t.endAngle = 0;
    } else {
        t.startAngle = p->GetRotationAngle();
        t.endAngle = n->GetRotationAngle();
    }
    t.startShear = p->GetShearX();
    t.endShear = n->GetShearX();
    t.startScaleX = t.startScaleY = t.endScaleX = t.endScaleY = 1.0;
    double sx = 1, sy = 1;
    bool firstDiffers = false;
    // Once one stretch of a run has morphed, its later stretches between two different keys are
    // morphs as well, without a comparison.
    if (p != n && IsMorphRun(runId)) {
        t.morph = true;
    } else {
        t.morph = Differs(*p, *n, sx, sy);
        firstDiffers = Differs(*f, *p, t.startScaleX, t.startScaleY);
    }
    if (t.morph) {
        // Each step of a morph is drawn at its own size, so no scale may be applied on top of it.
        t.startScaleX = t.startScaleY = t.endScaleX = t.endScaleY = 1.0;
        if (!IsMorphRun(runId))
            m_morphRuns.push_back(runId);
    } else {
        // Scales are chained from the run's first object: 2 from the first to the previous key and
        // 1.5 from there to the next give a start of 2 and an end of 3.
        t.endScaleX = sx * t.startScaleX;
        t.endScaleY = sy * t.startScaleY;
    }
    // The movie tweens the fill's colour from key to key itself, as the frames between show it.
    GetFillColours(*f, *p, *n, firstDiffers, t);
    GetGroupColours(*f, *p, *n, firstDiffers, t);
    const CSize half = GeometryOf(p).half;
    // The previous key's half size is taken back by the start scale: 600 at scale 2 gives 300. A
    // scale of 0 counts as 1, so the division holds.
    t.offsetX = static_cast<int>(half.cx / (t.startScaleX != 0 ? t.startScaleX : 1.0));
    t.offsetY = static_cast<int>(half.cy / (t.startScaleY != 0 ? t.startScaleY : 1.0));
    return t;
}

// Sets the three colours when all three objects have a fill of their own, and otherwise leaves
// them untouched. The previous and next colours let a flat transparency decide the alpha.
void MotionExporter::GetFillColours(CBaseDo& first, CBaseDo& previous, CBaseDo& next, bool firstDiffers,
                                    MotionTransform& t)
{
    auto* f = dynamic_cast<CFilledDo*>(&first);
    auto* p = dynamic_cast<CFilledDo*>(&previous);
    auto* n = dynamic_cast<CFilledDo*>(&next);
    if (!f || !p || !n)
        return;
    const auto solidOf = [](CBaseDo& object) -> const CFill* {
        const CFill* fill = object.GetBrushFill(false, false);
        return fill && fill->IsSolid() ? fill : nullptr;
    };
    const CFill* firstFill = solidOf(first);
    t.previousColour = FillColourOf(solidOf(previous),
                                    KeyAlphaOf(previous.GetBrushFill(false, false), p->GetTransparency()));
    t.nextColour = FillColourOf(solidOf(next), KeyAlphaOf(next.GetBrushFill(false, false), n->GetTransparency()));
    // If the first object differs from the previous key, the stretch starts from the previous
    // key's colour; otherwise it starts from the first object's own fill, with opaque black when
    // that is not solid.
    t.startColour = firstDiffers ? t.previousColour : FillColourOf(firstFill, firstFill ? firstFill->GetAlpha() : 255);
}

// Does for groups what GetFillColours does for single objects. A group whose children have
// different fills counts as having no fill, so its colour is black.
void MotionExporter::GetGroupColours(CBaseDo& first, CBaseDo& previous, CBaseDo& next, bool firstDiffers,
                                     MotionTransform& t)
{
    auto* f = dynamic_cast<CContainerDo*>(&first);
    auto* p = dynamic_cast<CContainerDo*>(&previous);
    auto* n = dynamic_cast<CContainerDo*>(&next);
    if (!f || !p || !n)
        return;
    // A group's fill counts only where every child shares it, and so does its transparency.
    const auto fillOf = [](CContainerDo& group) -> const CFill* {
        const CFill* fill = group.GetBrushFill(false, true);
        return fill && group.HasUniformBrushFill() ? fill : nullptr;
    };
    const auto transparencyOf = [](CContainerDo& group) -> const CFill* {
        return group.GetBrushFill(false, true) && group.HasUniformTransparency() ? group.GetFirstChildTransparency()
                                                                                 : nullptr;
    };
    const auto solid = [](const CFill* fill) { return fill && fill->IsSolid() ? fill : nullptr; };
    const CFill* firstFill = solid(fillOf(*f));
    t.previousColour = FillColourOf(solid(fillOf(*p)), KeyAlphaOf(fillOf(*p), transparencyOf(*p)));
    t.nextColour = FillColourOf(solid(fillOf(*n)), KeyAlphaOf(fillOf(*n), transparencyOf(*n)));
    t.startColour = firstDiffers ? t.previousColour : FillColourOf(firstFill, firstFill ? firstFill->GetAlpha() : 255);
}

void MotionExporter::DrawObject(const CPtr<CBaseDo>& object, CMotionRC& rc, const CPoint& offset) const
{
    if (!object)
        return;
    if (IsKeyCamera(object.get())) {
        object->Draw(&rc);
        return;
    }
    // A copy without shear and turn, its corner at the offset: the movie turns and places it.
    const CPtr<CBaseDo> copy = object->Clone();
    // A clip's copy stands on no frame: it plays from the time of the frame its original stands on.
    if (auto* clip = dynamic_cast<CMovieClipDo*>(object.get()))
        static_cast<CMovieClipDo*>(copy.get())->StoreTimePosition(clip->GetSpread() ? clip->ComputeTimePosition()
                                                                                    : clip->GetTimePosition());
    // The end of a run may be held by a ghost; its copy is drawn as an ordinary object, and the
    // document's object keeps its flag.
    copy->SetGhost(false);
    copy->ClearShearRotation();
    // The bounds are taken after shear and rotation are gone, since clearing them changes the box.
    // A left edge at 500 with an offset of 20 is then moved by -480.
    const CRect r = copy->GetBounds();
    copy->Transform(O2DLtGeneral(1, 0, offset.x - r.left, 0, 1, offset.y - r.top));
    copy->Draw(&rc);
}

// Draws the area in which a button reacts: a filled rectangle the size of the object's upright
// bounds, with its corner at the origin and no outline that could widen it.
void MotionExporter::DrawHitArea(const CPtr<CBaseDo>& object, CMotionRC& rc) const
{
    if (!object)
        return;
    const CPtr<CBaseDo> copy = object->Clone();
    copy->ClearShearRotation();
    const CRect r = copy->GetBounds();
    rc.PushBrush(MakePtr<CGDIBrush>(RGB(0, 0, 0), 255));
    rc.PushPen(CGDIPen::GetNull());
    rc.Rectangle(CRect(0, 0, r.Width(), r.Height()));
    rc.PopPen();
    rc.PopBrush();
}

// The number of blend steps between two keys, from the summed durations of the frames from the
// first key up to but not including the second: 700 ms at 24 frames a second is 16.8, so 16.
int MotionExporter::MorphStepCount(int previous, int next) const
{
    double span = 0;
    for (int k = std::max(previous, 0); k < next && k < static_cast<int>(m_durations.size()); ++k)
        span += m_durations[k];
    // A stretch shorter than one output frame still blends through one step rather than none.
    return std::max(1, static_cast<int>(span / (1000.0 / m_fps)));
}

// Draws one document frame's part of a morph, one step for each movie frame. It returns false when
// a key has no object, before anything is sent. An abort midway still closes the object and
// returns true, leaving RenderFrames to notice it.
bool MotionExporter::SendMorph(const MotionExportRecord& record, const MotionTransform& t, int outputFrames,
                               CMotionRC& rc)
{
    int previous = -1, next = -1;
    FindKeyNeighbours(record.objectId, record.runId, previous, next);
    const CPtr<CBaseDo> from = FirstState(GetRunObjectOnFrame(record.runId, previous));
    const CPtr<CBaseDo> to = FirstState(GetRunObjectOnFrame(record.runId, next));
    if (!from || !to)
        return false;
    rc.SetMorphDrawing(true);
    rc.StartObject();
    const int steps = MorphStepCount(previous, next);
    // The keys are blended upright and unsheared: the movie turns and shears every step itself.
    const auto upright = [](const CPtr<CBaseDo>& key) {
        CPtr<CBaseDo> copy = key->Clone();
        copy->ClearShearRotation();
        copy->AddShearX(-copy->GetShearX());
        // Turns the copy the rest of the way round: an angle of 9000 is followed by 27000, which
        // makes 36000, a full turn.
        if (const int angle = copy->GetRotationAngle(); angle != 0)
            copy->RotateBy(36000 - angle);
        return copy;
    };
    const CPtr<CBaseDo> uprightFrom = upright(from);
    IKeyFrameMorph* engine = KeyFrameMorph::Get();
    // One blend for the whole placement; every output frame picks the step its moment reaches.
    const std::unique_ptr<IKeyFrameMorphSeries> series =
        engine ? engine->MakeSeries(uprightFrom, upright(to), steps) : nullptr;
    const CSize fromHalf = HalfSize(uprightFrom);
    for (int n = 0; n < outputFrames && !IsAborted(); ++n) {
        // The frame's end is not reached, because the next frame starts there: from 0 to 0.5 over
        // 4 movie frames the values are 0, 0.125, 0.25 and 0.375. With no movie frames the loop is
        // not entered, so there is no division by 0.
        const double at = t.tweenStart + (double(n) / outputFrames) * (t.tweenEnd - t.tweenStart);
        // The starting key itself is shown at the very beginning, and also wherever no engine,
        // series or step is available.
        CPtr<CBaseDo> step = from;
        CPoint offset(0, 0);
        if (at > 0 && series) {
            const double factor = KeyFrameHelper::GetTweenFactor(record.tweenOptions, OrvexGDI::CTweenOptions::Morph, at);
            // With 16 steps a factor of 0.25 picks step 4. The lower bound matters early on, when
            // a small factor would round to step 0.
            const int index = std::clamp(static_cast<int>(std::lround(steps * factor)), 1, steps);
            if (CPtr<CBaseDo> blended = series->Step(index)) {
                step = blended;
                const CSize half = HalfSize(step);
                // Keeps the centre still while the size changes: with half widths of 300 at the
                // start and 200 now, the corner moves to 100 and the centre stays at 300.
                offset = CPoint(fromHalf.cx - half.cx, fromHalf.cy - half.cy);
            }
        }
        rc.SetAnimationInfo(record.runId, record.name, step.get());
        DrawObject(step, rc, offset);
        rc.EndMorphDrawStep();
    }
    rc.EndObject();
    rc.SetMorphDrawing(false);
    return true;
}

// Plays the records into the writer frame by frame: sound first, then the objects in record order,
// then the script and the end of the frame. An abort is checked between frames and between
// objects, and a frame cut short is not ended. Failure is passed on through m_failed.
void MotionExporter::RenderFrames(CMotionRC& rc)
{
    m_failed = false;
    for (int i = 0; i < m_frameCount && !IsAborted(); ++i) {
        if (m_progress)
            m_progress(i, m_frameCount);
        const int records = int(m_frameRecords[i].size());
        if (m_objectProgress)
            m_objectProgress(0, 0, records);
        const int m = OutputFrames(i);
        if (!m_sounds[i].isEmpty())
            rc.PlayBackgroundSound(m_sounds[i]);
        int placed = 0;
        for (const MotionExportRecord& record : m_frameRecords[i]) {
            if (IsAborted())
                break;
            // Every record of the frame counts as placed once its turn is over, whatever it sent.
            if (m_objectProgress)
                m_objectProgress(placed, placed, records);
            // Declared after the progress call, so that call reports the objects finished before
            // this one, and the count still rises on every continue below.
            const PlacedCounter counted(placed);
            const MotionTransform t =
                ComputeMotionTransform(record.runId, record.objectId, i, record.tweenOptions, record.scriptOptions);
            rc.SetMotionTransform(t);
            rc.SetMaskDepth(record.maskDepth, record.maskEnd);
            // Morphs are handled before the question of reuse, since their shape changes from one
            // movie frame to the next.
            if (t.morph) {
                if (!SendMorph(record, t, m, rc)) {
                    // A morph without its keys cannot be written whole: the export fails.
                    m_failed = true;
                    return;
                }
                continue;
            }
            // A run the writer can place again needs no new drawing, so just its motion and mask
            // depth, set above, are passed on.
            if (rc.CanRecyclePlace(record.runId))
                continue;
            if (record.keyCamera) {
                rc.SetAnimationInfo(record.runId, record.name, FirstState(record.object).get());
                // The camera frames the stage; it draws nothing into the movie.
                rc.SetCameraView();
                continue;
            }
            if (const auto* state = dynamic_cast<const CStateDo*>(record.object.get())) {
                rc.SetButtonDrawing(true);
                rc.StartObject();
                for (int s = 0; s < 3; ++s) {
                    // A missing state falls back to state 0, so the writer receives three looks in
                    // any case and then the hit area as a fourth step.
                    const CPtr<CBaseDo> look = state->GetState(s) ? state->GetState(s) : state->GetState(0);
                    rc.SetAnimationInfo(record.runId, record.name, look.get());
                    DrawObject(look, rc);
                    rc.EndButtonDrawStep();
                }
                DrawHitArea(state->GetState(0), rc);
                rc.EndButtonDrawStep();
                rc.EndObject();
                rc.SetButtonDrawing(false);
                continue;
            }
            rc.StartObject();
            rc.SetAnimationInfo(record.runId, record.name, record.object.get());
            DrawObject(record.object, rc);
            rc.EndObject();
        }
        if (m_objectProgress && !IsAborted())
            m_objectProgress(records, records, records);
        // The marker variables come before the first frame's own script, so that script and later
        // ones can use them.
        QString actions = i == 0 ? MarkerVariables() : QString();
        actions += m_actions[i];
        rc.SetFrameActions(actions);
        if (IsAborted())
            break;
        // The stop is read from this frame's own marker, while the flag after it comes from the
        // marker of the frame before, which the first frame does not have.
        const bool stop = m_markers[i].GetType() == 2;
        const bool after = i > 0 && m_markers[i - 1].GetType() == 3;
        rc.EndAnimationFrame({}, i == m_frameCount - 1, m, stop, after);
    }
}

// Stores the arguments for RunFlashJob, which takes none itself, so this call has to come first.
void MotionExporter::SetFlashTarget(const QString& path, int version, const CRect& pageRect)
{
    m_targetPath = path;
    m_targetVersion = version;
    m_targetRect = pageRect;
}

// The result is left in m_jobResult for whoever started the job.
void MotionExporter::RunFlashJob() { m_jobResult = RunFlashExport(m_targetPath, m_targetVersion, m_targetRect); }

MotionExporter::Result MotionExporter::RunFlashExport(const QString& path, int version, const CRect& pageRect)
{
    // The writer is built from the finished depth list, so the order has to be settled first.
    BuildDepthOrder();
    OrvexGDI::CSWFRC writer(m_depthList, pageRect, m_fps, m_background, m_transparent, version, m_bitmapQuality);
    // Create sets the drawing's view transform: a reset after it would draw every object at a pixel per unit.
    if (!writer.Create())
        return Result::Failed;
    // Frame sounds go in as MP3, read and encoded on this worker.
    writer.SetSoundReader([](const QString& file, OrvexGDI::SWFSound& sound) {
        OCEncodedSound encoded;
        if (!OCSoundEncoder::EncodeMp3(file, encoded))
            return false;
        sound.mp3 = encoded.mp3;
        sound.sampleRate = encoded.sampleRate;
        sound.stereo = encoded.channels == 2;
        // The sample count is capped at the largest 32-bit value, as a plain cast would wrap.
        sound.samples = static_cast<quint32>(std::min<qint64>(encoded.samples, UINT32_MAX));
        return true;
    });
    writer.SetRCFlag(64, true);
    RenderFrames(writer);
    // Lets go of the objects the records hold. The index is then rebuilt from nothing, because its
    // pointers and address keys would otherwise refer to records that are gone.
    m_frameRecords.clear();
    IndexRecords();
    // Asked before the file is written, so a cancelled export leaves none behind and is not
    // reported as a failure.
    if (IsAborted())
        return Result::Cancelled;
    if (m_failed || writer.HasFailed() || !writer.WriteFile(path))
        return Result::Failed;
    return Result::Written;
}
