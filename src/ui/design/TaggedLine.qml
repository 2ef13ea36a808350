import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A line of text followed by an optional number tag; the text gives way first.
Row {
    id: line

    property string text
    property font font: Design.callout
    property string tagName
    property int tagTint: 0
    property real tagSize: 11

    spacing: 8

    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, line.width - Rules.pickNumber(tag.visible, tag.implicitWidth + 8, 0))
        visible: Rules.present(line.text)
        text: line.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: line.font
        color: Design.secondary
    }
    NumberTag {
        id: tag
        anchors.verticalCenter: parent.verticalCenter
        visible: Rules.present(line.tagName)
        name: line.tagName
        tint: line.tagTint
        size: line.tagSize
    }
}
