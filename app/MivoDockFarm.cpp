#include "app/MivoDockFarm.h"

#include "panes/VNDockPane.h"
#include "platform/kernel/Verify.h"

#include <QGuiApplication>
#include <QScreen>

#include <initializer_list>
#include <memory>

namespace {

// A pane that shows its title only, standing in for a studio pane that has no content yet, so that the
// arrangement, the Studio Tabs menu and the layout files know it already.
class TitleOnlyPane final : public VNDockPane {
public:
    TitleOnlyPane(int id, UINT title, CSize minimum, CSize ideal, CSize maximum, int showHideCommand)
        : VNDockPane(id, title, minimum, ideal, maximum), m_showHideCommand(showHideCommand)
    {
    }
    void OnUpdatePane(int, OCObject*) override {}
    int GetShowHideCommand() const override { return m_showHideCommand; }

private:
    int m_showHideCommand;
};

struct StudioPaneRow {
    int id;
    UINT title;
    CSize minimum;
    CSize ideal;
    CSize maximum;
    int showHideCommand;
    int order;
};

// ---- Panes without content yet: each line gives way to its pane as the pane arrives. ----
const StudioPaneRow kTitleOnlyPanes[] = {
    {MivoDockFarm::kNavigatorPane, 46, CSize(250, 110), CSize(250, 250), CSize(250, 500), 1907, 11},
    {MivoDockFarm::kLayersPane, 33301, CSize(250, 92), CSize(250, 500), CSize(250, 1000), 1908, 10},
    {MivoDockFarm::kArrangePane, 33489, CSize(250, 108), CSize(250, 108), CSize(250, 108), 1918, 7},
    {MivoDockFarm::kTransformPane, 1489, CSize(250, 112), CSize(250, 112), CSize(250, 112), 1916, 8},
    {MivoDockFarm::kAlignPane, 1740, CSize(250, 125), CSize(250, 125), CSize(250, 125), 2741, 9},
};
// ---- End of the panes without content. ----

int scaledForScreen(int pixels)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double factor = screen ? screen->logicalDotsPerInchX() / 96.0 : 1.0;
    return static_cast<int>(pixels * factor + 0.5);
}

} // namespace

void MivoDockFarm::CreateFields()
{
    SetFieldSize(GetDefaultPaneWidth());
    InitFields();
    for (const int id : {kFieldRight, kFieldLeft, kFieldBottom})
        AddField(id);
    OUI::Dock::Field* left = GetField(kFieldLeft);
    left->SetExtent(scaledForScreen(125));
    left->SetFlag(true);
    OUI::Dock::Field* bottom = GetField(kFieldBottom);
    bottom->SetExtent(scaledForScreen(GetDefaultBottomHeight()));
    bottom->SetFlag(true);
}

void MivoDockFarm::CreatePanes()
{
    for (const StudioPaneRow& row : kTitleOnlyPanes) {
        auto pane = std::make_unique<TitleOnlyPane>(row.id, row.title, row.minimum, row.ideal, row.maximum,
                                                    row.showHideCommand);
        pane->SetOrder(row.order);
        InstallPane(std::move(pane), row.id);
    }
}

namespace {

// A shed of the default arrangement with those of its panes that this program has, front first when there.
void addDefaultShed(ApplicationDockFarm& farm, int fieldId, CSize size, std::initializer_list<int> paneIds,
                    int frontId, bool accordion = false)
{
    OUI::Dock::Field* field = farm.GetField(fieldId);
    if (!field)
        return;
    OUI::Dock::Shed* shed = field->AddShed(size, accordion);
    for (const int id : paneIds)
        if (VNDockPane* pane = farm.FindPane(id))
            shed->AddPane(pane, nullptr, true, true);
    shed->SetFrontPane(farm.FindPane(frontId));
    shed->InitBestSize();
}

} // namespace

void MivoDockFarm::CreateDefaultLayout()
{
    const int width = GetDefaultPaneWidth();
    addDefaultShed(*this, OUI::Dock::Farm::kFixedFieldRight, CSize(width, 236), {0, 1, 23, 31}, 0);
    addDefaultShed(*this, OUI::Dock::Farm::kFixedFieldRight, CSize(width, 300), {6, 9, kLayersPane}, 6);
    addDefaultShed(*this, OUI::Dock::Farm::kFixedFieldRight, CSize(width, 150),
                   {kArrangePane, kTransformPane, kAlignPane}, kArrangePane);
    addDefaultShed(*this, OUI::Dock::Farm::kFixedFieldRight, CSize(width, 100), {11, kNavigatorPane}, 11);
    for (const int hidden : {11, kNavigatorPane})
        if (VNDockPane* pane = FindPane(hidden))
            SetPaneVisibleWithoutLayout(pane, false, true);
    addDefaultShed(*this, OUI::Dock::Farm::kFixedFieldLeft, CSize(width, 150), {24, 25, 26, 27, 29, 30, 28}, 26, true);
    if (!OC_VERIFY(GetField(kFieldBottom)))
        return;
    addDefaultShed(*this, kFieldBottom, CSize(width, GetDefaultBottomHeight()), {13}, 13);
    Minimize(kFieldBottom, true, -1);
}
