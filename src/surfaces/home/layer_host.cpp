/*
 * Turns the navigator's layer stack into what the panel draws. LayerHost::shown() decides which
 * layers appear and how each is stacked, and LayerContent::of() picks the view and any special
 * size for a single layer. Both work from their arguments alone and keep no state.
 */
#include "surfaces/home/layer_host.h"

namespace vorn::surfaces {

using state::Layer;

// Keeps the order of the stack, bottom first. For settings, conversation, meeting card, the result
// is settings at beneathOpacity with a backdrop, then the meeting card as top at full opacity.
std::vector<ShownLayer> LayerHost::shown(const std::vector<Layer>& layers) {
  std::vector<ShownLayer> out;
  for (const Layer& layer : layers) {
    // The conversation gets no entry, so a layer below it can still count as the top one.
    if (layer.kind == Layer::Kind::conversation) continue;
    ShownLayer entry;
    entry.layer = layer;
    entry.transition = layer.kind == Layer::Kind::contacts ? LayerTransition::instant : LayerTransition::zoom;
    out.push_back(std::move(entry));
  }
  // A second pass, because the top entry is known only once the conversation has been left out. An
  // empty result skips it.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const bool top = i + 1 == out.size();
    out[i].isTop = top;
    out[i].opacity = top ? 1.0 : beneathOpacity;
    out[i].backdrop = !top;
  }
  return out;
}

// Starts from the default content and changes only what a layer needs, so sizes not set here keep
// their defaults. The conversation leaves everything at the defaults.
LayerContent LayerContent::of(const Layer& layer, bool hasRelease) {
  LayerContent c;
  switch (layer.kind) {
    case Layer::Kind::conversation: break;
    case Layer::Kind::listSheet:
      // One layer kind covers every list, but reminders have their own sheet and do not take the
      // list width and height limit.
      if (layer.list == state::ListKind::reminders) {
        c.view = LayerView::remindersSheet;
      } else {
        c.view = LayerView::itemsSheet;
        c.width = listWidth;
        c.maxHeight = listMaxHeight;
      }
      break;
    case Layer::Kind::settings:
      c.view = LayerView::settings;
      c.height = settingsHeight;
      break;
    case Layer::Kind::itemCard:
      if (layer.item.kind == state::ItemRef::Kind::reminder) {
        c.view = LayerView::reminderCard;
        // Set for reminder cards only; a loop card ignores the compose intent here.
        c.composes = layer.intent == state::CardIntent::compose;
      } else {
        c.view = LayerView::loopCard;
      }
      break;
    case Layer::Kind::meetingCard: c.view = LayerView::meetingCard; break;
    case Layer::Kind::report: c.view = LayerView::report; break;
    case Layer::Kind::picture: c.view = LayerView::picture; break;
    case Layer::Kind::addAccount: c.view = LayerView::addAccount; break;
    case Layer::Kind::contacts:
      c.view = LayerView::contacts;
      c.height = contactsHeight;
      break;
    case Layer::Kind::feedback: c.view = LayerView::feedback; break;
    // Without a release there is nothing to show, so the layer stays in the stack with no view.
    case Layer::Kind::whatsNew: c.view = hasRelease ? LayerView::whatsNew : LayerView::none; break;
  }
  return c;
}

std::string_view LayerContent::name(LayerView view) {
  switch (view) {
    case LayerView::none: return "none";
    case LayerView::itemsSheet: return "itemsSheet";
    case LayerView::remindersSheet: return "remindersSheet";
    case LayerView::settings: return "settings";
    case LayerView::loopCard: return "loopCard";
    case LayerView::reminderCard: return "reminderCard";
    case LayerView::meetingCard: return "meetingCard";
    case LayerView::report: return "report";
    case LayerView::picture: return "picture";
    case LayerView::addAccount: return "addAccount";
    case LayerView::contacts: return "contacts";
    case LayerView::feedback: return "feedback";
    case LayerView::whatsNew: return "whatsNew";
  }
  // Reached only by a value outside the enum, since every enumerator returns above.
  return "none";
}

std::string_view LayerContent::listName(state::ListKind kind) {
  switch (kind) {
    case state::ListKind::upToYou: return "upToYou";
    case state::ListKind::waiting: return "waiting";
    case state::ListKind::done: return "done";
    case state::ListKind::reminders: return "reminders";
  }
  return "upToYou";
}

}  // namespace vorn::surfaces
