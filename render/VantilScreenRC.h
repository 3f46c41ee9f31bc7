#pragma once
// CVantilScreenRC: the back buffer a view draws into. It knows its view, so that drawing on it can follow the
// view's modes and objects can tell the view's own context from any other. In outline-only form (the view's
// wireframe display) every shape is stroked as a thin black outline and nothing is filled.
#include "platform/gdi/ScreenRC.h"

class IClippedModeView;

class CVantilScreenRC : public OrvexGDI::CScreenRC {
public:
    // view may be null (a back buffer of no view); it must outlive the context.
    explicit CVantilScreenRC(const IClippedModeView* view, bool outlineOnly = false);
    ~CVantilScreenRC() override;

    const IClippedModeView* GetView() const { return m_view; }
    bool IsOutlineOnly() const { return m_outlineOnly; }

protected:
    bool IsWireFrame() const override { return m_outlineOnly; }

private:
    const IClippedModeView* m_view;
    const bool m_outlineOnly;
};
