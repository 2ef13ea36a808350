#pragma once
// The pasteboard writer the core's cards take: on the next turn of the main executor, the text
// becomes the application clipboard's (clipboard mode).
//
//   deps.pasteboard = ui::clipboardWriter(executor);

#include <functional>
#include <string>

#include "runtime/executor.h"

namespace vorn::ui {

std::function<void(std::string)> clipboardWriter(Executor& executor);

}  // namespace vorn::ui
