#pragma once
// CObserverReplaceHint: the data of the replace-end event sent to a connector: the object that takes an end over
// and the index of that end.
class CBaseDo;

struct CObserverReplaceHint {
    CBaseDo* object = nullptr;   // not counted: the sender holds it for the call
    int end = 0;
};
