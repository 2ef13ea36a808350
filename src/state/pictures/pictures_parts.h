#pragma once
// The picture loader behind the root model's pictures slot.
//
//   parts.pictures = picturesMaker(deps);
//   ChatPictures& pictures = model.stores().pictures();

#include "state/pictures/chat_pictures.h"
#include "state/root/native_vorn.h"
#include "state/root/store_parts.h"
#include "state/root/store_slots.h"

namespace vorn::state {

class ChatPicturesSlot final : public PicturesSlot {
 public:
  explicit ChatPicturesSlot(const StoreDeps& deps) : pictures_(deps.client, deps.executor, deps.clock, deps.pool) {}
  ChatPictures& pictures() { return pictures_; }

 private:
  ChatPictures pictures_;
};

NativeVornParts::Maker<PicturesSlot> picturesMaker(const StoreDeps& deps);

// The pictures loader of a root model built from storeParts.
ChatPictures& chatPictures(NativeVorn& model);

}  // namespace vorn::state
