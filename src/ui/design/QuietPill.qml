// A low-key capsule of a symbol and a title: bare text at rest, primary on glass when lit or hovered.
import QtQuick
import Vorn.Design

Item {
    id: root

    property alias title: label.text
    property string symbol
    property alias lit: look.lit
    signal activated()

    QuietPillLook { id: look; hovering: hover.hovered; contentWidth: content.implicitWidth }

    implicitWidth: look.width
    implicitHeight: look.height
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.selected: root.lit

    GlassSurface {
        anchors.fill: parent
        visible: look.raised
        radius: look.height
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
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font: look.font
            color: look.color
        }
    }
    HoverHandler { id: hover }
    TapHandler { onTapped: root.activated() }
}
