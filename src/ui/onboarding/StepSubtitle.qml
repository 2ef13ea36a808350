// The line under a step's title in the assistant's voice, centred and never cut vertically.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

VoiceText {
    horizontalAlignment: Text.AlignHCenter
}
