#include "objects/AnimationRun.h"

#include "objects/BaseDo.h"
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

void CAnimationRun::AddObject(CBaseDo* object)
{
    if (object && !Contains(object))
        m_objects.push_back(object);
}

void CAnimationRun::RemoveObject(const CBaseDo* object)
{
    if (!object || !Contains(object))
        return;
    std::erase(m_objects, object);
    m_tweens.erase(object->GetID());
}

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
    while (it != m_objects.end() && it != m_objects.begin()) {
        --it;
        if (const CTweenOptions* own = OwnTweenOptions(*it))
            return own;
    }
    return m_runTween ? m_runTween.get() : &DefaultTweenOptions();
}

void CAnimationRun::SetTweenOptions(const CBaseDo& keyObject, const CTweenOptions& options)
{
    m_tweens[keyObject.GetID()] = std::make_unique<CTweenOptions>(options);
}

void CAnimationRun::SetRunTweenOptions(const CTweenOptions& options)
{
    m_runTween = std::make_unique<CTweenOptions>(options);
}

const CScriptOptions* CAnimationRun::GetScriptOptions() const
{
    return m_script ? m_script.get() : &DefaultScriptOptions();
}

void CAnimationRun::SetScriptOptions(const CScriptOptions& options)
{
    if (options == DefaultScriptOptions()) {
        m_script.reset();
        return;
    }
    if (m_script)
        *m_script = options;
    else
        m_script = std::make_unique<CScriptOptions>(options);
}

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
    if (!node)
        return false;
    Kernel::CRefCount::SetProperties(node);
    CVariant value;
    quint32 id = 0;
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
