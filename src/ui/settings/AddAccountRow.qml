// The full-width row with a plus at the end of a list of accounts.
import QtQuick
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornPressable {
    id: control

    property string title
    property string note
    readonly property color ink: Rules.pickColor(control.lifted, Design.primary, Design.secondary)

    signal activated()

    implicitHeight: look.addSymbolFrame + 2 * look.rowPadding
    text: control.title
    onClicked: control.activated()

    SettingsLook {
        id: look
    }

    contentItem: Item {
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: look.headerSpacing
            Item {
                width: look.addSymbolFrame
                height: look.addSymbolFrame
                Symbol {
                    anchors.centerIn: parent
                    name: "plus"
                    size: look.plusSize
                    weight: "semibold"
                    color: control.ink
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                textFormat: Text.PlainText
                font: Design.body
                color: control.ink
            }
        }
        Text {
            objectName: "note"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: Rules.present(control.note)
            text: control.note
            textFormat: Text.PlainText
            font: Design.caption
            color: Design.tertiary
        }
    }
}
