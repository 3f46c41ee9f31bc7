#pragma once
// StrokeGroup_App: a group of stroke brushes as older brush archives name it. It carries nothing beyond an id
// and a label; it is registered by its class name so that archives holding one read without loss.
#include "platform/common/OCCryptoObject.h"

class StrokeGroup_App : public OCCryptoObject {
    OC_DECLARE_DYNCREATE()
public:
    // The schema the class writes.
    static constexpr int kSchema = 10;

    StrokeGroup_App() = default;
};
