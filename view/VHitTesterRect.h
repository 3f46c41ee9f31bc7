#pragma once
// CVHitTesterRect: collects the objects a marquee touches (or, enclosed, holds entirely), topmost first and
// each once. Hits climb to the outermost container as the point tester's do, unless the object itself is asked
// for.
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"
#include "view/VHitTester.h"

#include <vector>

class CBaseDo;

class CVHitTesterRect : public CVHitTester {
public:
    // results is the caller's; hits are appended to it without duplicates.
    CVHitTesterRect(const CRect& rect, std::vector<CPtr<CBaseDo>>* results) : m_rect(rect), m_results(results) {}

    void VisitObject(const CPtr<CBaseDo>& object) override;
    void VisitLayerContents(CLayer* layer) override;

    CRect m_rect;
    std::vector<CPtr<CBaseDo>>* m_results;
    bool m_objectItself = false;
    bool m_enclosed = false;
    // With m_objectItself: the object's ancestors that pass the test are appended as well.
    bool m_withAncestors = false;

private:
    bool Hits(CBaseDo& object) const;
    void AppendOnce(const CPtr<CBaseDo>& object);
};
