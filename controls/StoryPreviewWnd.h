#pragma once
// StoryPreviewWnd: a preview window showing the column of its sample story (StoryPreview), drawn by the
// preview text renderer on the window colour: highlights first, then the text over them. A disabled window
// shows only its background. Subclasses say where the column goes (GetViewTransform).
#include "controls/StoryPreview.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/ui/PreviewWnd.h"
#include "platform/win/WinTypes.h"

class StoryPreviewWnd : public OrvexUiGdi::CPreviewWnd, public StoryPreview {
public:
    explicit StoryPreviewWnd(QWidget* parent = nullptr);
    ~StoryPreviewWnd() override;

    // Once only: readies the window, makes the sample and draws it.
    void Attach(Lettrix::CRoot* root) override;
    // The window colour the sample is drawn on, and the colour of ordinary text on it.
    COLORREF GetWindowColour() const;
    COLORREF GetWindowTextColour() const;

protected:
    // From text units to window pixels (the column composed as the subclass needs it).
    virtual O2DLtGeneral GetViewTransform() = 0;
    // The colour the background is filled with (the window's).
    virtual COLORREF GetBackgroundColour() const { return GetWindowColour(); }
    void Draw(QPainter& painter) override;
};
