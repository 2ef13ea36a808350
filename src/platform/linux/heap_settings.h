#pragma once
// The C library's heap as Vorn runs it.

namespace vorn::platform {

// Makes glibc merge small freed blocks with their free neighbours at once (its fast bins off)
// instead of keeping them apart and merging them all at the next larger request. Decoding a large
// answer frees and allocates tens of thousands of small strings and lists; the bulk merging was
// about a fifth of that work. Keeps no more memory. Call first thing in main. False where the
// allocator is not glibc's or refuses (a sanitizer's); the process then runs as before.
bool mergeFreedBlocksAtOnce();

}  // namespace vorn::platform
