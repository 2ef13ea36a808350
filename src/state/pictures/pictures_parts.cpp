/*
 * Supplies the maker of the pictures slot and gets the loader back from a built root model.
 */
#include "state/pictures/pictures_parts.h"

#include "state/root/root_stores.h"

namespace vorn::state {

NativeVornParts::Maker<PicturesSlot> picturesMaker(const StoreDeps& deps) {
  return [deps] { return std::make_unique<ChatPicturesSlot>(deps); };
}

ChatPictures& chatPictures(NativeVorn& model) { return model.stores().pictures(); }

}  // namespace vorn::state
