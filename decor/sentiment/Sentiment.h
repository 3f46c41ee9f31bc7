#pragma once
// Sentiment: a verse, greeting or quote kept for reuse: page objects (one at least with text) and the rectangle
// of the pages they were taken from, which scales them to the pages they are inserted on.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <vector>

class CBaseDo;
class CSelection;

class Sentiment : public OCObject, public virtual IPropHandler {
public:
    // Create
    Sentiment();
    // All the selected objects, in selection order, when one of them has text; otherwise empty. The caller
    // sets the rectangle.
    explicit Sentiment(const CSelection& selection);
    Sentiment(const Sentiment& other);
    Sentiment& operator=(const Sentiment& other);
    ~Sentiment() override;

    // Inspect
    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }
    bool IsEmpty() const { return m_objects.empty(); }
    const CRect& GetSpreadRect() const { return m_spreadRect; }
    // Union of the objects' geometric (cached rectangle 0) or visual (cached rectangle 2) bounds; empty
    // without objects.
    CRect GetGeometricBounds() const;
    CRect GetVisualBounds() const;

    // Change
    void SetSpreadRect(const CRect& rect) { m_spreadRect = rect; }
    void SetObjects(const std::vector<CPtr<CBaseDo>>& objects);

    // Persistence: "SpreadRect" and the list "Objects", each object under its class name. A read fails when
    // an item gave no object; the objects that were read are kept.
    QString GetRuntimeClassName() const override;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<CPtr<CBaseDo>> m_objects;
    CRect m_spreadRect;
};

// How much a sentiment taken from pages of rectangle from grows on pages of rectangle to: the smaller of the
// height and width ratios; 1 when either rectangle is empty.
double SentimentInsertScale(const CRect& from, const CRect& to);
