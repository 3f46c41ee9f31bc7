#include "platform/print/AppAttributes.h"

#include <mutex>

namespace OrvexPrint {

namespace {

std::mutex& AppAttributesLock()
{
    static std::mutex lock;
    return lock;
}

// Guarded by AppAttributesLock.
CPtr<AppAttributes>& InstalledAppAttributes()
{
    static CPtr<AppAttributes> installed;
    return installed;
}

} // namespace

void AppAttributes::Set(CPtr<AppAttributes> attributes)
{
    // The previous object is let go outside the lock: its destructor is the application's code.
    CPtr<AppAttributes> previous;
    {
        const std::lock_guard guard(AppAttributesLock());
        previous = std::move(InstalledAppAttributes());
        InstalledAppAttributes() = std::move(attributes);
    }
}

CPtr<AppAttributes> AppAttributes::Get()
{
    {
        const std::lock_guard guard(AppAttributesLock());
        if (InstalledAppAttributes())
            return InstalledAppAttributes();
    }
    static const CPtr<AppAttributes> defaults = MakePtr<AppAttributes>();
    return defaults;
}

} // namespace OrvexPrint
