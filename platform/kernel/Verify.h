#pragma once
// The internal check: a failed condition is logged as "<ProductName>: Verify failed: <text> (<file>:<line>)",
// handed to the installed hook, and the caller goes on with its safe default. It never aborts.
#include <functional>

class QString;

void OCAssertFailed(const char* file, int line, const char* text);
// The name the check reports under ("Mivora" until the version information sets it).
void OCSetAssertProductName(const QString& name);
// The regression harness (and tests) receive every failed check; pass an empty function to remove.
using OCAssertHook = std::function<void(const char* file, int line, const char* text)>;
void OCSetRegressionAssertHook(OCAssertHook hook);
// Number of failed checks so far in this process.
long OCAssertFailureCount();

// Evaluates to the condition, so callers write: if (!OC_VERIFY(p)) return nullptr;
#define OC_VERIFY(cond) ((cond) ? true : (OCAssertFailed(__FILE__, __LINE__, #cond), false))
// For operations that a kind of object leaves out: reports "Not implemented" and goes on.
#define OC_NOT_IMPLEMENTED() OCAssertFailed(__FILE__, __LINE__, "Not implemented")
