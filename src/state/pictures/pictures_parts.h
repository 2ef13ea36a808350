#pragma once
// The picture loader behind the root model's pictures slot.
//
//   parts.pictures = picturesMaker(deps);
//   ChatPictures& pictures = dynamic_cast<ChatPicturesSlot&>(*model.pictures).pictures();

#include "state/native_vorn.h"
#include "state/pictures/chat_pictures.h"
#include "state/store_parts.h"
#include "state/store_slots.h"

namespace vorn::state {

class ChatPicturesSlot final : public PicturesSlot {
 public:
  explicit ChatPicturesSlot(const StoreDeps& deps) : pictures_(deps.client, deps.executor, deps.clock, deps.pool) {}
  ChatPictures& pictures() { return pictures_; }

 private:
  ChatPictures pictures_;
};

NativeVornParts::Maker<PicturesSlot> picturesMaker(const StoreDeps& deps);

// The loader a root model's slot holds; null while the slot is empty.
ChatPictures* chatPictures(NativeVorn& model);

}  // namespace vorn::state
