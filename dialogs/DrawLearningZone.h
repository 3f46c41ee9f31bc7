#pragma once
// CDrawLearningZone: the start-up screen's learning zone. A link to a page of the maker's site goes there through
// the site's page links; any other link is an address for the desktop's browser.
#include "platform/ui/LearningZone.h"

class CDrawLearningZone : public OrvexUiGdi::CLearningZone {
public:
    using CLearningZone::CLearningZone;

protected:
    void OpenLink(const QString& href, bool sitePage) override;
};
