#include "state/proposals/proposals_parts.h"

#include <chrono>

namespace vorn::state {

namespace {

Toast::Tone toneOf(actions::ToastQueue::Tone tone) {
  using From = actions::ToastQueue::Tone;
  switch (tone) {
    case From::sending: return Toast::Tone::sending;
    case From::done: return Toast::Tone::done;
    case From::later: return Toast::Tone::later;
    case From::sent: return Toast::Tone::sent;
    case From::error: return Toast::Tone::error;
    case From::info: return Toast::Tone::info;
  }
  return Toast::Tone::info;
}

}  // namespace

ProposalBookSlot::ProposalBookSlot(const StoreDeps& deps, DeskStore& desk, Seconds pollInterval)
    : clock_(deps.clock), book_(deps.client, desk, deps.executor, deps.clock, deps.calendar, pollInterval) {
  // The root model sets the slot's callbacks after the book exists.
  book_.targetPlace = [this](const api::AssistantProposal& p) {
    return targetPlace ? targetPlace(p) : std::optional<TargetPlace>();
  };
  book_.fromNumber = [this](const api::AssistantProposal& p) {
    return fromNumber ? fromNumber(p) : std::optional<std::string>();
  };
  book_.onChanged = [this] {
    if (onChanged) onChanged();
  };
}

void ProposalBookSlot::setToasts(ToastsSlot* toasts) {
  if (!toasts) {
    book_.showAnnouncement = nullptr;
    return;
  }
  // A new toast takes the screen; the one it displaces waits only while it can still be undone.
  book_.showAnnouncement = [toasts, &clock = clock_](const ProposalBook::Announcement& a) {
    const auto now = clock.wallNow();
    auto& current = toasts->current();
    if (current && current->undo && (!current->expiresAt || *current->expiresAt - now >= std::chrono::milliseconds(750))) {
      toasts->waiting().insert(toasts->waiting().begin(), *current);
    }
    Toast toast;
    toast.id = ++toasts->nextID();
    toast.tone = toneOf(a.tone);
    toast.title = a.title;
    toast.detail = a.detail;
    toast.expiresAt = now + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(a.seconds));
    current = std::move(toast);
    toasts->reschedule();
  };
}

NativeVornParts::Maker<ProposalsSlot, DeskStore&, Seconds> proposalsMaker(const StoreDeps& deps) {
  return [deps](DeskStore& desk, Seconds pollInterval) { return std::make_unique<ProposalBookSlot>(deps, desk, pollInterval); };
}

}  // namespace vorn::state
