import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A settings row whose whole rectangle is one switch: title, optional detail, the track. A kit
// pressable: Tab focus with the ring, Space and Return flip it, a screen reader meets a check box.
VornPressable {
    id: control

    property string title
    property string detail
    property bool isOn: false
    property string meaning
    property bool isBusy: false

    signal activated()

    enabled: Rules.not_(control.isBusy)
    topPadding: 8
    bottomPadding: 8
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 16
    text: control.title
    hint: control.detail
    spokenRole: Accessible.CheckBox
    spokenChecked: control.isOn
    onClicked: control.activated()

    contentItem: Item {
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 12
            // The text takes what the switch leaves: two gaps and the 8 pt space between them, so
            // the track ends at the row's trailing edge.
            Column {
                id: texts
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - track.width - 32
                spacing: 2
                opacity: track.look.textOpacity
                Text {
                    width: texts.width
                    text: control.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Design.body
                    color: Design.primary
                }
                Text {
                    width: texts.width
                    visible: Rules.present(control.detail)
                    text: control.detail
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Design.callout
                    color: Design.secondary
                }
            }
            Item {
                width: 8
                height: 1
            }
            SwitchTrack {
                id: track
                objectName: "switchTrack"
                anchors.verticalCenter: parent.verticalCenter
                isOn: control.isOn
                meaning: control.meaning
                isBusy: control.isBusy
                isPressed: control.pressed
                lifted: Rules.either(control.hovering, control.focusShown)
                controlEnabled: control.enabled
            }
        }
    }
}
