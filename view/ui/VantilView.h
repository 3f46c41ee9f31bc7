#pragma once
// CVantilView: the view that shows a project in its child frame. For now an empty surface; drawing, tools and
// command targets come to it later.
#include "platform/ui/View.h"

class CVantilDoc;

class CVantilView : public CView {
public:
    CVantilView();
    ~CVantilView() override;

    // The project the view shows; null before one takes it.
    CVantilDoc* GetDocument() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
};
