#pragma once
// A value that may be absent.
#include <optional>

template <class T>
using Nullable = std::optional<T>;
