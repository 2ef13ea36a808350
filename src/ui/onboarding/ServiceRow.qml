// One service row of the connect step: the mark, name and line, and the control of its state.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: row

    required property var modelData
    required property int index
    signal act(int index)

    height: Math.max(58, content.implicitHeight + 18)
    Accessible.role: Accessible.Grouping
    Accessible.name: row.modelData.title

    Row {
        id: content

        x: 12
        width: row.width - 22
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14

        Item {
            width: 30
            height: 26
            anchors.verticalCenter: parent.verticalCenter
            BrandMark {
                anchors.centerIn: parent
                name: row.modelData.mark
                size: 26
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - 30 - 84 - 2 * content.spacing
            spacing: 2
            Text {
                width: parent.width
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Design.bodyEmphasis
                color: Design.primary
                text: row.modelData.title
            }
            Text {
                width: parent.width
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Design.caption
                color: Design.secondary
                text: row.modelData.text
            }
        }
        Item {
            width: 84
            height: 30
            anchors.verticalCenter: parent.verticalCenter
            VornButton {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: row.modelData.showsAction
                title: row.modelData.action
                variant: "quiet"
                tone: "primary"
                Accessible.name: row.modelData.actionLabel
                onClicked: row.act(row.index)
            }
            WaitingDots {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: row.modelData.showsWait
                meaning: "vorn"
                dotSize: 5
            }
            Item {
                anchors.right: parent.right
                anchors.rightMargin: 4
                width: 30
                height: 30
                visible: row.modelData.showsOk
                Symbol {
                    anchors.centerIn: parent
                    name: "checkmark"
                    size: 15
                    weight: "semibold"
                    color: Design.green
                }
            }
        }
    }
}
