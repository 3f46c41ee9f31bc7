#pragma once
// The notification codes a document broadcasts (CVantilDoc::BroadcastHint). Payloads: a CSelection* (null for
// the document's own selection) where the comment says "selection", else the hint class named.
namespace Broadcast {
enum Code : int {
    FullReset = 0,
    SelectionChanging = 1,       // selection
    SelectionChanged = 2,        // selection
    ObjectsAdded = 3,            // selection
    ObjectsRemoving = 4,         // selection
    ObjectsRemoved = 5,          // selection
    ObjectsEditing = 6,          // selection
    ObjectsEdited = 7,           // selection
    RedrawArea = 8,              // CViewRedrawHint with a spread rectangle
    TextSelectionChanged = 9,
    LayersEdited = 10,           // CLayersEditHint
    DocModelReplaced = 12,
    ViewActivated = 13,
    RerouteConnectors = 15,
    ColoursChanged = 17,
    TransparencyEdited = 20,
    PaletteChanged = 21,
    BitmapCategoryChanged = 22,
    BitmapCategoryCommand = 23,
    ColourTargetChanged = 24,
    FillEditing = 25,
    PagesEdited = 26,            // CPagesEditHint or none
    PaletteChanging = 27,
    RefreshCommandBars = 28,
    ObjectsEditedHint = 29,      // CObjectsEditHint
    Redraw = 30,                 // CViewRedrawHint
    SelectionTransforming = 31,  // selection
    DocumentOpened = 33,
    AssetsChanged = 34,          // CAssetsChangedHint or none
    BackgroundLayerChanged = 35,
    ColourPickerChanged = 36,
    ConnectionChanged = 37,
    GroupOpened = 38,
    GroupClosed = 39,
    AfterAssetsChanged = 40,
    SoloModeChanged = 41,
    DocumentClosing = 42,        // the document
    PhotoChanged = 43,           // CPhotoHint
    CurrentLayerChanged = 44,
    PacksChanged = 45,
    RegressionStateChanged = 46,
};
}
