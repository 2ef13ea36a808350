// A quiet pill with a title and a chevron that leads to a deeper page.
import QtQuick
import QtQuick.Templates as T
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

T.AbstractButton {
    id: control

    property string title
    readonly property color ink: Rules.pickColor(control.hovered, Design.primary, Design.secondary)

    signal activated()

    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    implicitWidth: label.implicitWidth + 2 * look.rowPadding
    implicitHeight: look.menuHeight
    Accessible.role: Accessible.Button
    Accessible.name: control.title
    onClicked: control.activated()

    SettingsLook {
        id: look
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: height / 2
        color: Rules.pickColor(control.hovered, Design.hoverFill, Design.clear)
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
                color: control.ink
            }
        }
    }
}
