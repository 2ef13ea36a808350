import QtQuick
import Vorn.Design

// The hairline between two groups of the kit's popup menu.
Item {
    id: divider

    implicitHeight: 9

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: 8
        width: divider.width - 16
        height: 1
        color: Design.divider
    }
}
