import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// One setting: a leading mark, a title with an optional label, a detail or a checking bar,
// and the trailing control.
Item {
    id: row

    // "logo", "symbol", "zuduvi", "face" or "none"
    property string mark: "none"
    property string markName
    property string markMeaning
    property string markMood: "idle"
    property string markPhoto
    property string title
    property string label
    property string detail
    property string detailMeaning
    property bool isChecking: false
    property real rowPadding: 10
    default property alias trailing: trailingHolder.data

    implicitWidth: 360
    implicitHeight: Math.max(texts.implicitHeight, trailingHolder.childrenRect.height, 26) + 2 * row.rowPadding

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            visible: Rules.not_(Rules.sameText(row.mark, "none"))
            Accessible.ignored: true
            Image {
                anchors.fill: parent
                visible: Rules.sameText(row.mark, "logo")
                source: Rules.imageUrl(row.markName)
                sourceSize: Qt.size(52, 52)
                fillMode: Image.PreserveAspectFit
            }
            Symbol {
                anchors.centerIn: parent
                visible: Rules.sameText(row.mark, "symbol")
                name: row.markName
                size: 15
                color: Rules.inkOr(row.markMeaning, Design.secondary)
            }
            VornMark {
                anchors.centerIn: parent
                visible: Rules.sameText(row.mark, "zuduvi")
                size: 22
                mood: row.markMood
            }
            Avatar {
                anchors.centerIn: parent
                visible: Rules.sameText(row.mark, "face")
                name: row.markName
                photo: row.markPhoto
                size: 26
            }
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 38 - trailingHolder.childrenRect.width - 20
            spacing: 2
            Row {
                spacing: 8
                Text {
                    text: row.title
                    textFormat: Text.PlainText
                    font: Design.body
                    color: Design.primary
                }
                SettingLabel {
                    anchors.baseline: parent.children[0].baseline
                    visible: Rules.present(row.label)
                    label: row.label
                }
            }
            Rectangle {
                visible: row.isChecking
                width: 120
                height: 16
                color: Design.clear
                Accessible.role: Accessible.StaticText
                Accessible.name: Design.checkingLabel
                Rectangle {
                    y: 3
                    width: 120
                    height: 10
                    radius: 4
                    color: Design.checkingBar
                }
            }
            Text {
                width: texts.width
                visible: Rules.both(Rules.not_(row.isChecking), Rules.present(row.detail))
                text: row.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Design.callout
                color: Rules.inkOr(row.detailMeaning, Design.secondary)
            }
        }
    }
    Item {
        id: trailingHolder
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
