import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The small upper-case tag beside a row's title; read as written.
Text {
    id: label

    property string label

    text: Rules.upperCased(label.label)
    textFormat: Text.PlainText
    font: Design.systemFontTracked(9.5, "semibold", 0.6)
    color: Design.tertiary
    Accessible.name: label.label
}
