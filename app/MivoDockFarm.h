#pragma once
// MivoDockFarm: the product's studio: its fields, its panes under their ids and the arrangement used when no
// saved layout can be loaded.
#include "panes/ApplicationDockFarm.h"

class MivoDockFarm : public ApplicationDockFarm {
public:
    using ApplicationDockFarm::ApplicationDockFarm;

    // Pane ids.
    static constexpr int kNavigatorPane = 2;
    static constexpr int kLayersPane = 3;
    static constexpr int kTransformPane = 8;
    static constexpr int kAlignPane = 10;
    static constexpr int kArrangePane = 18;

protected:
    void CreateFields() override;
    void CreatePanes() override;
    void CreateDefaultLayout() override;
};
