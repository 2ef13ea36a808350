import QtQuick
import Vorn.Home
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The conversation's view in the pane of the conversation's columns, made from its own file the
// first time the conversation opens (see ChatColumns).
ConversationView {
    id: chatView

    // Set by the columns' slot as it makes the view.
    required property HomeEntry entry
    required property Item composerSlot

    conversation: chatView.entry.conversation.transcript
    fadeSurface: look.paneSurface

    HomeLook { id: look }
    composer: chatView.composerSlot
}
