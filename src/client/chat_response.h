#pragma once
// The assistant's answers as the service sends them: ChatResponse (one answer, from the final
// frame of a streamed answer and from every history turn) and ChatHistoryResponse
// (GET /chat/history), with their parts ChatCite, ChatMeeting, ChatConfirmation, ChatMemoryNote,
// ChatMemoryProgress and ChatHistoryTurn. The records are generated from the wire schema
// (client/records/chat_answers.h). The two outer records decode leniently: a missing, null or
// unreadable field never fails them, and an unreadable element of a list is skipped and logged.
// Their parts are strict records, dropped on their own when they fail.
//
// After the field reads, decoding a ChatResponse reads "loops" as loop rows and widens them,
// builds reminderLinks (the context labels per reminder id) from a second read of "reminders",
// and keeps only the attachments of kind "picture". reminderLinks is never encoded.
//
//   auto answer = VornJSON::decode<ChatResponse>(frame);   // decoding("ChatResponse") on failure

#include "api/wire/loops.h"
#include "client/records/chat_answers.h"

namespace vorn::client {

// A loop row as the commitment row of the overview: shared fields copied, the account, bundle,
// group, person and sub-item fields emptied, the commitment-only fields empty.
api::CommitmentRow widenLoopRow(const api::LoopRow& row);

}  // namespace vorn::client
