#pragma once
// StencilSet: the program's one set of stored stencil categories, each a collection file in the folder
// "Stencils". Made on first use; its collections are let go when the application object goes.
#include "platform/common/OCConfigurableSet.h"

class StencilSet : public OCConfigurableSet {
public:
    static StencilSet& GetInstance();

    CPtr<OCConfigurableCollection> CreateCollection() const override;
    QString GetFolderName() const override;
    // False when the installation keeps user data thrifty ("Misc"/"ThriftyUserData" 1): the installed stencils
    // are then shown from the installation.
    bool ShouldCopyToAppData() const override;
    // Copies stencils the installer added since the user's last check ("Install"/"Stencils Install Time").
    void CheckIfMoreToInstall() override;
};
