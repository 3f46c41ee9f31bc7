#include "objects/AnimationRun.h"

#include "objects/BaseDo.h"
#include "platform/gdi/ScriptOptions.h"
#include "platform/gdi/TweenOptions.h"

#include <algorithm>

CAnimationRun::CAnimationRun(quint32 animationId) : m_animationId(animationId) {}

CAnimationRun::~CAnimationRun() = default;

bool CAnimationRun::Contains(const CBaseDo* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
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
