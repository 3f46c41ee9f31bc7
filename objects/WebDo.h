#pragma once
// CWebDo: a curve object that marks part of a spread for a web page export: a link and a tooltip text. It lives
// on its spread's web layer, draws itself translucent on screen only (draw mode 0) and never in an exported
// picture or a print. Its look is fixed when it is made: the fill, line and transparency setters leave it be.
#include "objects/PolyCurveDo.h"

#include <QString>

class CWebDo : public CPolyCurveDo {
    OC_DECLARE_DYNCREATE()
public:
    // Longest link and text the property dialogs accept.
    static constexpr int kMaxUrlLength = 2048;
    static constexpr int kMaxAltLength = 1024;

    // Made by name (a file supplies the curve and look).
    CWebDo();
    ~CWebDo() override;

    // Texts
    const QString& GetURL() const { return m_url; }
    const QString& GetAlt() const { return m_alt; }
    void SetURL(const QString& url) { m_url = url; }
    void SetAlt(const QString& alt) { m_alt = alt; }

    // Answers
    bool IsWebObject() const override { return true; }
    bool IsOverlayObject() const override { return true; }
    bool IsPrintable() const override { return false; }
    bool HasSnapPoints() override { return false; }
    bool HasLine() override { return false; }
    bool Supports3dEffects() override { return false; }
    bool SupportsLayerEffects() const override { return false; }
    bool CanTakeFill() const override { return !m_lookFixed; }
    bool CanTakeLineStyle() const override { return !m_lookFixed; }
    bool CanHoldText() const override { return false; }
    QString GetSelectToolClass() const override;
    QString GetTypeName() const override;

    // Drawn only into draw mode 0 (the screen).
    void Draw(CRenderContextStack* stack) override;
    void CopyFrom(CBaseDo* other) override;

    // Persistence: the curve object's properties, then "URL" and "Alt" when not empty.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    // Curves with the given look; the look is fixed from then on.
    CWebDo(const O2DPolyCurve& curves, std::unique_ptr<CLineStyle> line, std::unique_ptr<CFill> pen,
           std::unique_ptr<CFill> brush);
    // Any edit of the look past construction is refused.
    void FixLook() { m_lookFixed = true; }

private:
    QString m_url;
    QString m_alt;
    bool m_lookFixed = true;
};
