#pragma once
// CVantilScreenRC: the back buffer a view draws into. It knows its view, so that drawing on it can follow the
// view's modes and objects can tell the view's own context from any other.
#include "platform/gdi/ScreenRC.h"

class IClippedModeView;

class CVantilScreenRC : public OrvexGDI::CScreenRC {
public:
    // view may be null (a back buffer of no view); it must outlive the context.
    explicit CVantilScreenRC(const IClippedModeView* view);
    ~CVantilScreenRC() override;

    const IClippedModeView* GetView() const { return m_view; }

private:
    const IClippedModeView* m_view;
};
