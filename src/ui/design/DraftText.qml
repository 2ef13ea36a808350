import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The drafted text inside a draft frame, in the frame's default font and colour.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font: Design.body
    color: Design.primary
}
