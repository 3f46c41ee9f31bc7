#pragma once
// CHelpCt: the check for a newer version of the program: automatically when a project has been opened or made
// (the notice that its views are ready for it, 33), as the settings allow, and on demand ("Check for Update from
// Web", 1938, on the Help menu). The check runs in the background; when it finds a newer version the user is told
// and may open its page in the browser. Nothing is ever downloaded or run.
#include "commandtargets/BaseCt.h"

#include <memory>

class CUpdateProduct;
struct CUpdateCheckResult;

class CHelpCt : public CBaseCt {
public:
    static constexpr UINT kCheckForUpdate = 1938;
    // The notice a project's views get once it has been opened or made and they show it; the one before
    // (12, its page model replaced) comes while the project is read, before it has views.
    static constexpr int kDocumentOpenedHint = 33;

    CHelpCt();
    ~CHelpCt() override;

    // Starts a check (automatic: only when the settings say one is due). False: the program is never asked to
    // close by the check.
    bool CheckForUpdate(bool automatic);
    // A document notification relayed by the view: 33 starts an automatic check.
    void OnUpdate(CView* view, int code, OCObject* hint) override;
    void OnDocumentHint(int code);
    // Whether a check of this target is under way.
    bool IsChecking() const;

protected:
    void OnCheckForUpdateFromWeb();

private:
    void reportResult(bool manual, const CUpdateCheckResult& result);

    std::unique_ptr<CUpdateProduct> m_check;

    DECLARE_MESSAGE_MAP()
};
