import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The assistant's voice: serif or plain at its size, tracking and line spacing.
Text {
    id: voice

    property string size: "plain"

    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font: Design.voiceFont(voice.size)
    lineHeightMode: Text.FixedHeight
    lineHeight: Design.voiceLineHeight(voice.size)
    color: Design.primary
}
