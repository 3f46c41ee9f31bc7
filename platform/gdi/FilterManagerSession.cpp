// The filter manager's load sessions: what pictures embedded during an import do with a colour profile of their own.
#include "platform/gdi/EmbeddedProfile.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/ProfileHandling.h"

namespace OrvexGDI {

namespace {
FilterManager::ProfileQuestion& Question()
{
    // Made on the first call, so a question can be set however early in start-up; all managers
    // share this one.
    static FilterManager::ProfileQuestion question;
    return question;
}
} // namespace

void FilterManager::SetProfileQuestion(ProfileQuestion question) { Question() = std::move(question); }

void FilterManager::StartLoadSession(int profileHandling, bool multipleFiles)
{
    const std::lock_guard lock(m_sessionMutex);
    // Only the step from 0 to 1 stores settings: a nested start takes depth from 1 to 2 and its
    // arguments are dropped.
    if (m_session.depth++ > 0)
        return;
    m_session.action = profileHandling;
    m_session.multipleFiles = multipleFiles;
    // Ending a session leaves its answer in place, so it must be cleared here or the next session
    // would reuse it.
    m_session.answer.reset();
}

void FilterManager::EndLoadSession()
{
    const std::lock_guard lock(m_sessionMutex);
    // A surplus end stays at 0; at -1 the next start would only reach 0 and count as no session.
    if (m_session.depth > 0)
        --m_session.depth;
}

bool FilterManager::InLoadSession() const
{
    const std::lock_guard lock(m_sessionMutex);
    return m_session.depth > 0;
}

bool FilterManager::sessionConverts(const QString& source)
{
    std::unique_lock lock(m_sessionMutex);
    if (m_session.depth == 0 || m_session.action == ProfileHandling::Ignore)
        return false;
    if (m_session.action != ProfileHandling::Ask)
        return true;
    if (!m_session.answer) {
        const ProfileQuestion question = Question();
        const bool multiple = m_session.multipleFiles;
        // The question may show a window: the session is not held while it is up.
        lock.unlock();
        const bool answer = question ? question(source, multiple) : true;
        lock.lock();
        // Another thread may have stored an answer during the unlocked question; the first one
        // stored wins.
        if (!m_session.answer)
            m_session.answer = answer;
    }
    return *m_session.answer;
}

QByteArray FilterManager::PrepareEmbeddedBytes(const QByteArray& data, const QString& source)
{
    if (!InLoadSession())
        return data;
    const std::optional<QByteArray> profile = EmbeddedProfile::Read(data);
    // sessionConverts comes last because it may ask the user, which only a picture needing
    // conversion should cause.
    if (!profile || !EmbeddedProfile::NeedsConversion(*profile) || !sessionConverts(source))
        return data;
    const QByteArray converted = EmbeddedProfile::ConvertToSRgb(data, *profile, GetImageSizeLimit());
    return converted.isEmpty() ? data : converted;
}

} // namespace OrvexGDI
