// A quiet pill with a title and a chevron that leads to a deeper page; only the capsule takes
// the pointer.
import QtQuick
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornPressable {
    id: control

    property string title
    readonly property color ink: Rules.pickColor(control.lifted, Design.primary, Design.secondary)

    signal activated()

    implicitWidth: label.implicitWidth + 2 * look.rowPadding
    implicitHeight: look.menuHeight
    text: control.title
    ringRadius: control.height / 2
    containmentMask: CapsuleHitArea { item: control }
    onClicked: control.activated()

    SettingsLook {
        id: look
    }

    background: Rectangle {
        objectName: "capsule"
        radius: height / 2
        color: Rules.pickColor(control.lifted, Design.hoverFill, Design.clear)
    }
    contentItem: Item {
        Row {
            id: label
            anchors.centerIn: parent
            spacing: look.smallSpacing
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                textFormat: Text.PlainText
                font: Design.control
                color: control.ink
            }
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.right"
                size: look.chevronSize
                weight: "semibold"
                color: control.ink
            }
        }
    }
}
