#pragma once
// A content pack of layouts installed for a test's life: each layout one 10 by 8 inch page holding a background
// rectangle and some picture frames.
#include "assets/AssetLayout.h"
#include "assets/AssetLayoutTable.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "document/VnDocModel.h"
#include "objects/ClipFrameDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/geom/O2DPolyCurve.h"
#include "support/SpreadFixture.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "view/ui/VantilView.h"

#include <QApplication>

#include <memory>

#include <vector>

namespace layoutpack {

inline CPtr<CBaseDo> Rect(const CRect& r)
{
    O2DPolyCurve outline;
    outline.AddRect(r);
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline));
}

// A one-page layout with frames picture frames side by side; kind is its project kind.
inline CPtr<CAssetLayout> Layout(int frames, int kind = 0, const QString& name = QString())
{
    std::vector<CPtr<CBaseDo>> photos;
    for (int i = 0; i < frames; ++i) {
        const CRect r(10000 + i * 100000, 10000, 90000 + i * 100000, 90000);
        photos.push_back(CPtr<CBaseDo>(MakePtr<CClipFrameDo>(Rect(r), Rect(r)).get()));
    }
    const CPtr<CSpread> spread = OnePageSpread(CRect(0, 0, 720000, 576000),
        {{QStringLiteral("Background"), {Rect(CRect(0, 0, 720000, 576000))}}, {QStringLiteral("Photos"), photos}});
    CVnDocModel model;
    model.SetDocumentType(kind);
    CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
    layout->SetSpreads({spread}, model);
    layout->SetProjectKind(kind);
    if (!name.isEmpty())
        layout->SetName(name);
    return layout;
}

// Installs a pack of the layouts under name; the pack goes again with the fixture.
class InstalledPack {
public:
    InstalledPack(const QString& name, const std::vector<CPtr<CAssetLayout>>& layouts)
    {
        auto pack = std::make_unique<AssetPack>();
        pack->SetName(name);
        for (const CPtr<CAssetLayout>& layout : layouts)
            pack->AddAsset(AssetType::Layout, CPtr<CAsset>(layout.get()));
        m_pack = pack.get();
        AssetPackManager::GetInstance().AddPack(std::move(pack));
    }
    ~InstalledPack() { AssetPackManager::GetInstance().RemovePack(m_pack); }
    InstalledPack(const InstalledPack&) = delete;
    InstalledPack& operator=(const InstalledPack&) = delete;
    AssetPack* Get() const { return m_pack; }

private:
    AssetPack* m_pack = nullptr;
};

// A project of pages pages of 10 by 8 inches laid out by its page model, open in an offscreen view, with undo.
struct ModelView {
    explicit ModelView(int pages)
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(720000, 576000));
        model.SetPageCount(pages);
        doc.InitFromDocModel(model, false);
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        view = std::make_unique<CVantilView>();
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        QApplication::processEvents();
        view->OnInitialUpdate();
        QApplication::processEvents();
    }
    ~ModelView()
    {
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }
    ModelView(const ModelView&) = delete;
    ModelView& operator=(const ModelView&) = delete;

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
};

} // namespace layoutpack
