import QtQuick
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A quiet button with a small logo of the application's own images beside its title.
T.AbstractButton {
    id: control

    property string title
    property string logo

    focusPolicy: Qt.TabFocus
    implicitWidth: row.implicitWidth + 20
    implicitHeight: 28
    opacity: look.opacity
    scale: look.scale
    Accessible.role: Accessible.Button
    Accessible.name: control.title

    LogoButtonLook {
        id: look
        item: control
        enabled: control.enabled
        hovering: hover.hovered
        focused: control.FocusMark.shown
        pressed: control.pressed
    }
    HoverHandler {
        id: hover
        cursorShape: look.cursor
    }
    // The lift alone is too faint a focus mark: the kit's ring goes round the capsule.
    FocusRing {
        shapeRadius: control.height / 2
    }
    background: Rectangle {
        radius: height / 2
        color: look.fill
        Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 7
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                source: Rules.imageUrl(control.logo)
                sourceSize: Qt.size(28, 28) // qmllint disable type unqualified
                fillMode: Image.PreserveAspectFit
                smooth: true
                Accessible.ignored: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                textFormat: Text.PlainText
                font: Design.control
                color: Design.primary
            }
        }
    }
}
