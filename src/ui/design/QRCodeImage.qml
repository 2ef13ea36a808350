// A linking code as a crisp QR code on a light card; veiled (blurred, faded) while unusable.
import QtQuick
// Debian ships this module without the types file of its private part.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Vorn.Design

Item {
    id: root

    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion

    property alias payload: code.payload
    property alias veiled: look.veiled
    property alias size: look.size

    QrCodeLook {
        id: look
        reduceMotion: root.envReduceMotion
    }

    implicitWidth: look.size
    implicitHeight: look.size
    Accessible.role: Accessible.Graphic
    Accessible.name: look.label

    Item {
        id: card
        anchors.fill: parent
        visible: false
        Rectangle {
            anchors.fill: parent
            radius: look.radius
            color: look.card
        }
        QRCodeCanvas {
            id: code
            anchors.fill: parent
            anchors.margins: look.inset
        }
    }

    FastBlur {
        anchors.fill: parent
        source: card
        radius: look.blur
        opacity: look.opacity
        Behavior on radius { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
        Behavior on opacity { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
    }
}
