// One count of the ready layout: the number (rolling when it changes) over its dot and label,
// on the pane.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

VornPane {
    id: countTile

    required property var tile

    height: column.implicitHeight + 26
    radius: 18
    Accessible.role: Accessible.StaticText
    Accessible.name: countTile.tile.a11y

    Column {
        id: column
        x: 16
        y: 13
        spacing: 3
        RollingDigits {
            font: Design.systemFont(30, "semibold")
            color: Design.primary
            text: countTile.tile.count
        }
        Row {
            spacing: 6
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                visible: countTile.tile.showsDot
                width: 7
                height: 7
                radius: 3.5
                color: Design.meaningColor(countTile.tile.meaning)
            }
            Text {
                textFormat: Text.PlainText
                font: Design.callout
                color: Design.secondary
                text: countTile.tile.label
            }
        }
    }
}
