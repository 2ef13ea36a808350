/*
 * mallopt returns 1 on success; a limit of 0 disables fast bins.
 */
#include "platform/linux/heap_settings.h"

#include <malloc.h>

namespace vorn::platform {

bool mergeFreedBlocksAtOnce() { return mallopt(M_MXFAST, 0) == 1; }

}  // namespace vorn::platform
