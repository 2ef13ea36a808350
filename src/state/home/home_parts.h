#pragma once
// The home model's parts from the root model: the stores its filled slots hold, and the ask bar
// and conversation over their models. A slot that is still empty leaves its store null (its
// empty answer); without the conversation's stores the home's stand-ins stay.
//
//   HomeModel home(model, homeParts(model));

#include "state/conversation/conversation_model.h"
#include "state/home/home_model.h"
#include "state/native_vorn.h"

namespace vorn::state {

HomeSources homeSources(NativeVorn& model);
// laterMenu: the time pickers of the conversation's reminder cards (none: pickers without a model).
HomeParts homeParts(NativeVorn& model, ConversationModel::LaterMenuMaker laterMenu = {});

}  // namespace vorn::state
