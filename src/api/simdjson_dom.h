#pragma once
// simdjson, with GCC's null-dereference warning silenced inside its inline code (it fires on the
// library's tape accessors once inlined into our functions).

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
#include <simdjson.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
