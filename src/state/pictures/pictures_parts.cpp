#include "state/pictures/pictures_parts.h"

namespace vorn::state {

NativeVornParts::Maker<PicturesSlot> picturesMaker(const StoreDeps& deps) {
  return [deps] { return std::make_unique<ChatPicturesSlot>(deps); };
}

ChatPictures* chatPictures(NativeVorn& model) {
  auto* slot = dynamic_cast<ChatPicturesSlot*>(model.pictures.get());
  return slot ? &slot->pictures() : nullptr;
}

}  // namespace vorn::state
