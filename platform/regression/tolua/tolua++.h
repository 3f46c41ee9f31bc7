#pragma once
// The generated Lua glue includes "tolua++.h"; this one comes first on its include path. The glue allocates the
// buffer of a table-of-numbers argument before it checks the table, and a failed check jumps past the release
// (a Lua error), so each argument's buffer is a reused one here: nothing leaks, and a count below 1 asks for
// nothing instead of an array of negative length.
#include <vector>

template <typename T>
T* ScriptLuaArray(int length)
{
    thread_local std::vector<T> buffer;
    buffer.assign(length > 0 ? size_t(length) : 1, T());
    return buffer.data();
}

#define Mtolua_new_dim(EXP, len) ScriptLuaArray<EXP>(len)
#define Mtolua_delete_dim(EXP) ((void)0)

#include_next <tolua++.h>
