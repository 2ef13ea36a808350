// A low-key capsule of a symbol and a title: bare text at rest, primary on glass when lit or hovered.
// With `animatesLit` the glass and the ink ease over to the new state instead of switching at once.
// qmllint disable type
import QtQuick
import Vorn.Design

VornPressable {
    id: root

    property alias title: label.text
    property string symbol
    property alias lit: look.lit
    property alias animatesLit: look.animatesLit
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion
    signal activated()

    QuietPillLook {
        id: look
        hovering: root.hovering
        reduceMotion: root.envReduceMotion
        contentWidth: content.implicitWidth
    }

    text: root.title
    ringRadius: look.height
    implicitWidth: look.width
    implicitHeight: look.height
    Accessible.selected: root.lit
    onClicked: root.activated()

    GlassSurface {
        objectName: "pillGlass"
        anchors.fill: parent
        opacity: look.glassOpacity
        radius: look.height
        Behavior on opacity { enabled: root.animatesLit; NumberAnimation { duration: look.duration; easing: look.easing } }
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: look.spacing
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: look.symbolSize
            weight: look.symbolWeight
            color: look.color
            Behavior on color { enabled: root.animatesLit; ColorAnimation { duration: look.duration; easing: look.easing } }
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font: look.font
            color: look.color
            Behavior on color { enabled: root.animatesLit; ColorAnimation { duration: look.duration; easing: look.easing } }
        }
    }
}
