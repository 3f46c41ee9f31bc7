#include "view/ui/VantilView.h"

#include "document/VantilDoc.h"

#include <QWidget>

CVantilView::CVantilView() = default;

CVantilView::~CVantilView() = default;

CVantilDoc* CVantilView::GetDocument() const
{
    return dynamic_cast<CVantilDoc*>(CView::GetDocument());
}

QWidget* CVantilView::CreateWidget(QWidget* parent)
{
    auto* surface = new QWidget(parent);
    surface->setAutoFillBackground(true);
    return surface;
}
