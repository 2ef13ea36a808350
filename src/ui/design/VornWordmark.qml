import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The product word in the rounded face.
Text {
    id: wordmark

    property real size: 20

    text: Design.productName
    textFormat: Text.PlainText
    font: Design.wordmarkFont(wordmark.size)
    color: Design.primary
    Accessible.name: Design.productName
}
