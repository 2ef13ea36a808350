#pragma once
// The home model's parts from the root model: the stores of a model built from storeParts, and
// the ask bar and conversation over their models.
//
//   HomeModel home(model, homeParts(model));

#include "state/conversation/conversation_model.h"
#include "state/root/native_vorn.h"
#include "surfaces/home/home_model.h"

namespace vorn::state {
class ModelAsk;
class ModelConversation;
}  // namespace vorn::state

namespace vorn::surfaces {

state::HomeSources homeSources(state::NativeVorn& model);
// laterMenu: the time pickers of the conversation's reminder cards (none: pickers without a model).
HomeParts homeParts(state::NativeVorn& model, state::ConversationModel::LaterMenuMaker laterMenu = {});

// The same parts with the ask and conversation adapters they hold, typed, for whoever builds the
// views over their models. The pointers live as long as the parts' owner.
struct TypedHomeParts {
  HomeParts parts;
  state::ModelAsk* ask = nullptr;
  state::ModelConversation* conversation = nullptr;
};
TypedHomeParts typedHomeParts(state::NativeVorn& model, state::ConversationModel::LaterMenuMaker laterMenu = {});

}  // namespace vorn::surfaces
