// The full-width row with a plus at the end of a list of accounts.
import QtQuick
import QtQuick.Templates as T
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

T.AbstractButton {
    id: control

    property string title
    property string note
    readonly property color ink: Rules.pickColor(control.hovered, Design.primary, Design.secondary)

    signal activated()

    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    implicitHeight: look.addSymbolFrame + 2 * look.rowPadding
    Accessible.role: Accessible.Button
    Accessible.name: control.title
    onClicked: control.activated()

    SettingsLook {
        id: look
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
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
