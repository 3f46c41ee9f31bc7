/*
 * Keeps the key objects of one animation in a list, with tween options stored by object ID and
 * script options for the whole run. Frames are not stored: they are asked of the document each
 * time, so the list can fall out of frame order until SortKeyObjects() runs. Membership has two
 * sides, the list here and the run each object points to; AddKeyObject() and RemoveKeyObject() can
 * change both, and splitting and absorbing go through them. Edits to members or tween options bump
 * OCChangeStamp first. Saving covers the ID and options but not the member list.
 */
#include "objects/AnimationRun.h"

#include "objects/BaseDo.h"
#include "objects/ObjectDocument.h"
#include "platform/kernel/Verify.h"
#include "platform/common/OCChangeStamp.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/ScriptOptions.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/geom/O2DCurve.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>

OC_IMPLEMENT_DYNCREATE(CAnimationRun, "CAnimationRun")

namespace {

// The options of kind T that the node holds by class name, or null. A node that names no class is how the
// writer marks "no options" and is no error; anything else that is not a T is recorded in the session.
template <class T>
std::unique_ptr<T> ReadOptions(IClassProperty* node)
{
    return std::unique_ptr<T>(ReadChildObject<T>(node, ChildWithoutClass::Quiet));
}

} // namespace

CAnimationRun::CAnimationRun(quint32 animationId) : m_animationId(animationId) {}

CAnimationRun::~CAnimationRun() = default;

bool CAnimationRun::Contains(const CBaseDo* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

// A null object is never a member. The index is optional, and is set to -1 when the object isn't
// found.
bool CAnimationRun::FindKeyObject(const CBaseDo* object, int* index) const
{
    const auto found = std::find(m_objects.begin(), m_objects.end(), object);
    const bool member = object && found != m_objects.end();
    if (index)
        *index = member ? int(found - m_objects.begin()) : -1;
    return member;
}

// Returns -1 for a null object or one without a document or spread; callers read a negative frame
// as "on no frame".
int CAnimationRun::FrameOf(const CBaseDo* object)
{
    CObjectDocument* document = object ? object->GetObjectDocument() : nullptr;
    const CSpread* spread = object ? object->GetSpread() : nullptr;
    return document && spread ? document->GetFrameIndex(spread) : -1;
}

// Looks at every member instead of the two ends, since the list need not be in frame order.
// Members on frames 4, -1 and 2 give first 2 and last 4; with no member on a frame both stay -1
// and the result is false.
bool CAnimationRun::GetFrameRange(int& first, int& last) const
{
    first = last = -1;
    for (const CBaseDo* member : m_objects) {
        const int frame = FrameOf(member);
        if (frame < 0)
            continue;
        if (first < 0 || frame < first)
            first = frame;
        last = std::max(last, frame);
    }
    return first >= 0;
}

CPtr<CBaseDo> CAnimationRun::GetObjectAtFrame(int frame) const
{
    // Without this check, -1 would match members that are on no frame. When several members share
    // a frame, the first in the list is returned.
    if (frame < 0)
        return nullptr;
    for (CBaseDo* member : m_objects) {
        if (FrameOf(member) == frame)
            return CPtr<CBaseDo>(member);
    }
    return nullptr;
}

// Decides by frame, unlike GetFirstKeyObject(), which takes the front of the list. With members on
// frames -1 and 3, the front is the first one, but only the second passes here.
bool CAnimationRun::IsFirstKeyObject(const CBaseDo* object) const
{
    int first = -1;
    int last = -1;
    return object && GetFrameRange(first, last) && GetObjectAtFrame(first).get() == object;
}

CPtr<CBaseDo> CAnimationRun::GetFirstKeyObject() const
{
    return m_objects.empty() ? nullptr : CPtr<CBaseDo>(m_objects.front());
}

CPtr<CBaseDo> CAnimationRun::GetLastKeyObject() const
{
    return m_objects.empty() ? nullptr : CPtr<CBaseDo>(m_objects.back());
}

// Needs both sides of the membership to agree. Null comes back for the last member as well as for
// a failed check.
CPtr<CBaseDo> CAnimationRun::GetNextKeyObject(const CBaseDo* object) const
{
    int index = -1;
    if (!OC_VERIFY(object && object->GetAnimationRun().get() == this) || !OC_VERIFY(FindKeyObject(object, &index)))
        return nullptr;
    return size_t(index) + 1 < m_objects.size() ? CPtr<CBaseDo>(m_objects[size_t(index) + 1]) : nullptr;
}

// Members without a layer link add no point, so indices maps each point back to its place in the
// list: if the middle one of three is skipped, indices is {0, 2}.
void CAnimationRun::GetMotionPath(O2DCurve& path, std::vector<int>& indices) const
{
    path.ReInit();
    indices.clear();
    for (size_t i = 0; i < m_objects.size(); ++i) {
        CBaseDo* member = m_objects[i];
        if (!member || !member->GetLayerLink())
            continue;
        path.AddLine(member->GetBounds().CenterPoint());
        indices.push_back(int(i));
    }
}

// Changes only the list, not the object's own link to a run. A null or an object already listed
// changes nothing but the stamp.
void CAnimationRun::AddObject(CBaseDo* object)
{
    OCChangeStamp::Bump();
    if (!object || Contains(object))
        return;
    // An empty run takes over the ID of its first member, if that has one; Split() depends on this
    // when it sets IDs before adding.
    if (m_objects.empty() && object->GetAnimationID() != kNoId)
        m_animationId = object->GetAnimationID();
    const int frame = FrameOf(object);
    auto position = m_objects.end();
    // With members on frames 1, 4 and 7, an object on frame 5 goes before 7. Members on no frame
    // are passed over, and an object on no frame goes to the end.
    if (frame >= 0) {
        // Ahead of a member already on its frame, so that a replacement stands where the old one stood.
        position = std::find_if(m_objects.begin(), m_objects.end(), [frame](const CBaseDo* member) {
            const int other = FrameOf(member);
            return other >= frame;
        });
    }
    m_objects.insert(position, object);
}

void CAnimationRun::RemoveObject(const CBaseDo* object)
{
    OCChangeStamp::Bump();
    if (!object || !Contains(object))
        return;
    std::erase(m_objects, object);
    // Later members that inherited these options now fall back to those of an earlier member, or
    // to the run's.
    m_tweens.erase(object->GetID());
}

bool CAnimationRun::AddKeyObject(CBaseDo* object, bool link)
{
    OCChangeStamp::Bump();
    if (!object)
        return false;
    const CPtr<CAnimationRun> current = object->GetAnimationRun();
    // An object must leave its old run before it can join this one, as Absorb() arranges. Adding
    // an existing member again succeeds and leaves the list as it is.
    if (current && current.get() != this) {
        OCAssertFailed(__FILE__, __LINE__, "CAnimationRun::AddKeyObject: the object belongs to another run");
        return false;
    }
    AddObject(object);
    if (link)
        object->SetAnimationRun(CPtr<CAnimationRun>(this));
    return true;
}

void CAnimationRun::RemoveKeyObject(CBaseDo* object, bool unlink, bool keepId)
{
    OCChangeStamp::Bump();
    if (!object || !Contains(object))
        return;
    // Keep this run alive while its last member lets it go.
    const CPtr<CAnimationRun> self(this);
    RemoveObject(object);
    // The link is cleared only while it still points here, so an object that has already moved to
    // another run keeps its new one.
    if (unlink && object->GetAnimationRun().get() == this)
        object->SetAnimationRun(nullptr);
    // Without an ID, the emptied run can take one from the next object added; keepId prevents the
    // reset.
    if (m_objects.empty() && !keepId)
        m_animationId = kNoId;
}

void CAnimationRun::ReplaceKeyObject(CBaseDo* oldObject, CBaseDo* newObject)
{
    OCChangeStamp::Bump();
    if (!OC_VERIFY(oldObject && oldObject != newObject))
        return;
    const CPtr<CAnimationRun> self(this);
    // When the old object was the only member, the run is empty for a moment and drops its ID, and
    // self keeps it alive. A null newObject makes this a plain removal.
    RemoveKeyObject(oldObject, true, false);
    if (newObject && newObject->GetAnimationRun().get() != this)
        newObject->SetAnimationRun(self);
}

// Moves the object and all members after it into a new run: A B C D split at C leaves A B here and
// returns C D. Splitting at the first member empties this run.
CPtr<CAnimationRun> CAnimationRun::Split(CBaseDo* object, CObjectDocument* document, quint32 newId)
{
    OCChangeStamp::Bump();
    int index = -1;
    if (!OC_VERIFY(object && FindKeyObject(object, &index)))
        return nullptr;
    const CPtr<CAnimationRun> self(this);
    // Copied first because RemoveKeyObject() shrinks m_objects; the counted pointers also keep the
    // members alive while they belong to neither run.
    std::vector<CPtr<CBaseDo>> tail;
    for (size_t i = size_t(index); i < m_objects.size(); ++i)
        tail.emplace_back(m_objects[i]);
    for (const CPtr<CBaseDo>& member : tail) {
        member->ClearAnimationID();
        RemoveKeyObject(member.get(), true, false);
    }
    // A single object with default script options gets no new run; it is left without a run or an
    // animation ID.
    if (tail.size() == 1 && *GetScriptOptions() == DefaultScriptOptions())
        return nullptr;
    if (newId == kNoId && document)
        newId = document->NextAnimationID();
    if (object->GetID() == kNoId && document)
        object->SetID(document->NextID());
    const CPtr<CAnimationRun> split = MakePtr<CAnimationRun>(newId);
    split->SetScriptOptions(*GetScriptOptions());
    for (const CPtr<CBaseDo>& member : tail) {
        // Set before joining, because the empty new run would otherwise take whatever ID its first
        // member carries.
        member->SetAnimationID(newId);
        split->AddKeyObject(member.get(), true);
    }
    return split;
}

void CAnimationRun::Absorb(const CPtr<CAnimationRun>& other)
{
    OCChangeStamp::Bump();
    if (!other || other.get() == this)
        return;
    // A copy, since each removal changes the list being walked.
    const std::vector<CPtr<CBaseDo>> members(other->m_objects.begin(), other->m_objects.end());
    for (const CPtr<CBaseDo>& member : members) {
        // Unlinking has to come first: AddKeyObject() refuses an object that still points to
        // another run.
        other->RemoveKeyObject(member.get(), true, false);
        member->SetAnimationID(m_animationId);
        AddKeyObject(member.get(), true);
    }
}

// AddObject() puts members on no frame at the end, whereas this moves them to the front: frames 1,
// 3, -1 become -1, 1, 3.
void CAnimationRun::SortKeyObjects()
{
    OCChangeStamp::Bump();
    // Members on no frame (-1) come first, as the frame order says; equal frames keep their order.
    std::stable_sort(m_objects.begin(), m_objects.end(),
                     [](const CBaseDo* a, const CBaseDo* b) { return FrameOf(a) < FrameOf(b); });
}

// An entry may hold a null pointer, as ReadTweenMap() can store one; that counts the same as
// having no entry. The object must not be null.
const CTweenOptions* CAnimationRun::OwnTweenOptions(const CBaseDo* object) const
{
    const auto found = m_tweens.find(object->GetID());
    return found != m_tweens.end() ? found->second.get() : nullptr;
}

const CTweenOptions* CAnimationRun::GetTweenOptions(const CBaseDo* keyObject) const
{
    // Options set on one key object govern it and every later member up to the next one with options.
    auto it = std::find(m_objects.begin(), m_objects.end(), keyObject);
    if (keyObject) {
        if (const CTweenOptions* own = OwnTweenOptions(keyObject))
            return own;
    }
    // Walks back towards the front. If A and C of A B C D have options, B gets A's and D gets C's.
    // For an object outside the run the loop is skipped and the run's options, or the defaults,
    // are returned.
    while (it != m_objects.end() && it != m_objects.begin()) {
        --it;
        if (const CTweenOptions* own = OwnTweenOptions(*it))
            return own;
    }
    return m_runTween ? m_runTween.get() : &DefaultTweenOptions();
}

// Gives each member what GetTweenOptions() would, in one forward pass, with entry i belonging to
// m_objects[i]. The pointers are borrowed and stop being valid once the options behind them are
// replaced or removed.
std::vector<const CTweenOptions*> CAnimationRun::GetMembersTweenOptions() const
{
    const CTweenOptions* const runOptions = m_runTween ? m_runTween.get() : &DefaultTweenOptions();
    std::vector<const CTweenOptions*> options;
    options.reserve(m_objects.size());
    const CTweenOptions* inherited = nullptr;
    for (const CBaseDo* member : m_objects) {
        if (const CTweenOptions* own = member ? OwnTweenOptions(member) : nullptr)
            inherited = own;
        options.push_back(inherited ? inherited : runOptions);
    }
    return options;
}

// Records count only for the stamp they were made under, so a different stamp voids them all at
// once.
bool CAnimationRun::IsStretchTweened(const TweenedStretch& stretch, quint64 stamp) const
{
    return stamp == m_tweenedStamp && std::find(m_tweened.begin(), m_tweened.end(), stretch) != m_tweened.end();
}

void CAnimationRun::NoteStretchTweened(const TweenedStretch& stretch, quint64 stamp)
{
    if (stamp != m_tweenedStamp) {
        m_tweened.clear();
        m_tweenedStamp = stamp;
    }
    // A record of frames this stretch wrote over, or of a key standing among them, no longer holds.
    const auto overlaps = [&stretch](const TweenedStretch& other) {
        // For a new stretch of frames 8 to 12, a record of 5 to 9 goes because the frames overlap,
        // and one of 13 to 15 that starts from a key on frame 12 goes because that key was written
        // over.
        const auto inside = [&stretch](int frame) { return frame >= stretch.first && frame <= stretch.last; };
        return (other.first <= stretch.last && stretch.first <= other.last) || inside(other.fromFrame)
               || inside(other.toFrame);
    };
    m_tweened.erase(std::remove_if(m_tweened.begin(), m_tweened.end(), overlaps), m_tweened.end());
    m_tweened.push_back(stretch);
}

void CAnimationRun::SetTweenOptions(const CBaseDo& keyObject, const CTweenOptions& options)
{
    OCChangeStamp::Bump();
    // Replaces any earlier options of this ID and deletes them, so pointers to them from
    // GetTweenOptions() must not be kept.
    m_tweens[keyObject.GetID()] = std::make_unique<CTweenOptions>(options);
}

void CAnimationRun::SetRunTweenOptions(const CTweenOptions& options)
{
    OCChangeStamp::Bump();
    m_runTween = std::make_unique<CTweenOptions>(options);
}

const CScriptOptions* CAnimationRun::GetScriptOptions() const
{
    return m_script ? m_script.get() : &DefaultScriptOptions();
}

void CAnimationRun::SetScriptOptions(const CScriptOptions& options)
{
    // Defaults are stored as no object at all, so GetScriptOptions() falls back to the shared ones
    // and GetProperties() has no script object to write.
    if (options == DefaultScriptOptions()) {
        m_script.reset();
        return;
    }
    if (m_script)
        *m_script = options;
    else
        m_script = std::make_unique<CScriptOptions>(options);
}

// One shared object that lives until the program ends, so callers may keep the pointers handed out
// for it.
const CTweenOptions& CAnimationRun::DefaultTweenOptions()
{
    static const CTweenOptions defaults;
    return defaults;
}

const CScriptOptions& CAnimationRun::DefaultScriptOptions()
{
    static const CScriptOptions defaults;
    return defaults;
}

// ---- Persistence ----

bool CAnimationRun::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    Kernel::CRefCount::GetProperties(node);
    const bool all = node->WritesDefaults();
    node->PutValue("AnimationID", CVariant(m_animationId));
    if (all || !m_tweens.empty())
        WriteTweenMap(node->PutChild("MotionTweens"));
    // When defaults are to be written too, a run without script options leaves an empty child, the
    // mark that ReadOptions() takes as "no options".
    if (m_script)
        node->PutChild("MotionScript")->PutObject(m_script.get(), m_script->GetOutputRuntimeClassName());
    else if (all)
        node->PutChild("MotionScript");
    return true;
}

void CAnimationRun::WriteTweenMap(IClassProperty* list) const
{
    for (const auto& [id, options] : m_tweens) {
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        item->PutChild(IClassProperty::FIRST_TAG)->PutValue(IClassProperty::VALUE_TAG, CVariant(id));
        IClassProperty* second = item->PutChild(IClassProperty::SECOND_TAG);
        if (options)
            second->PutObject(options.get(), options->GetOutputRuntimeClassName());
    }
}

bool CAnimationRun::SetProperties(IClassProperty* node)
{
    OCChangeStamp::Bump();
    if (!node)
        return false;
    Kernel::CRefCount::SetProperties(node);
    CVariant value;
    quint32 id = 0;
    // A missing or unreadable ID keeps the current one, unless the node asks for missing values to
    // be reset.
    if (node->GetValue("AnimationID", value) && value.ToUInt32(id))
        m_animationId = id;
    else if (node->ResetsMissing())
        m_animationId = 0;
    // Older files kept one set of options for the whole run; such a run has no per-object options.
    if (std::unique_ptr<CTweenOptions> older = ReadOptions<CTweenOptions>(node->GetChild("MotionTween")))
        m_runTween = std::move(older);
    else if (!m_runTween)
        ReadTweenMap(node);
    if (std::unique_ptr<CScriptOptions> script = ReadOptions<CScriptOptions>(node->GetChild("MotionScript")))
        SetScriptOptions(*script);
    return true;
}

// A missing list leaves the options alone, or clears them if the node resets missing values; a
// list that is present replaces them all. An entry whose options can't be read still takes up its
// ID with a null pointer, so a later duplicate is ignored.
void CAnimationRun::ReadTweenMap(IClassProperty* node)
{
    IClassProperty* list = node->GetChild("MotionTweens");
    if (!list && !node->ResetsMissing())
        return;
    m_tweens.clear();
    if (!list)
        return;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items) {
        IClassProperty* first = item->GetChild(IClassProperty::FIRST_TAG);
        CVariant key;
        quint32 id = 0;
        // Without its object ID an entry belongs to no one.
        if (!first || !first->GetValue(IClassProperty::VALUE_TAG, key) || !key.ToUInt32(id))
            continue;
        // The first entry of an ID wins.
        if (!m_tweens.contains(id))
            m_tweens.emplace(id, ReadOptions<CTweenOptions>(item->GetChild(IClassProperty::SECOND_TAG)));
    }
}
