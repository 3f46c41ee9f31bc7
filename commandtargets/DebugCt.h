#pragma once
// CDebugCt: the developer commands of a view. They have no texts or keys of their own; a developer reaches them
// from the Developer category of Tools > Options > Customize, on a bar of their own making. The first target a
// view gets, so it is offered each command last.
// Force Autosave writes the document's backup copy at once, even while the timer is paused. The dumps write the
// selection ("VNSelection.zip") or the whole project (its title, ".zip") into the instance's temporary folder and
// hand the file to the desktop. Release Disposable Memory lets every picture that can be rebuilt let go of its
// memory. The graphic-style commands save the one selected object's look as a style file, or apply a style file
// to the selection as one step.
#include "commandtargets/BaseCt.h"

#include <QString>

class CDebugCt : public CBaseCt {
public:
    static constexpr UINT kForceAutoSave = 2597;
    static constexpr UINT kDumpSelection = 2629;
    static constexpr UINT kDumpDocument = 2628;
    static constexpr UINT kReleaseDisposableMemory = 2801;
    static constexpr UINT kSaveGraphicStyle = 2944;
    static constexpr UINT kApplyGraphicStyle = 2945;

    // The files the dumps write.
    static QString SelectionDumpPath();
    QString DocumentDumpPath() const;

protected:
    void InitTarget() override {}
    void OnForceAutoSave();
    void OnDumpSelection();
    void OnDumpDocument();
    void OnUpdateDump(CCmdUI* ui);
    void OnReleaseDisposableMemory();
    void OnSaveGraphicStyle();
    // On while exactly one object is selected.
    void OnUpdateSaveGraphicStyle(CCmdUI* ui);
    void OnApplyGraphicStyle();
    // On while something is selected.
    void OnUpdateApplyGraphicStyle(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()
};
