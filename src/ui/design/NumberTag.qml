import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// Which linked number an item came from: a dot and the number's name, never truncated.
Row {
    id: tag

    property string name
    property int tint: 0
    property real size: 11

    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: Rules.numberTagLabel(tag.name)

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 6
        height: 6
        radius: 3
        color: Rules.numberTint(tag.tint)
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: tag.name
        textFormat: Text.PlainText
        font: Design.systemFont(tag.size, "medium")
        color: Rules.numberTint(tag.tint)
        Accessible.ignored: true
    }
}
