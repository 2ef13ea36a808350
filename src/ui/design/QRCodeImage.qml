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

    // Veiled, the card is blurred: by a shader pass where the renderer draws them, else the
    // card and its code are painted blurred. Clear, the card is drawn as it is with either.
    readonly property bool shaded: Rules.drawsShaderEffects(root.GraphicsInfo.api)
    property real blurRadius: look.blur
    property real cardOpacity: look.opacity
    readonly property bool blurs: Rules.both(root.shaded, Rules.showing(root.blurRadius))
    Behavior on blurRadius { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
    Behavior on cardOpacity { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified

    Item {
        id: card
        objectName: "qrCard"
        anchors.fill: parent
        visible: Rules.not_(root.blurs)
        opacity: Rules.pickNumber(root.blurs, 1, root.cardOpacity)
        // The card and its code painted together, so the software form blurs the card's edge too.
        QRCodeCanvas {
            id: code
            anchors.fill: parent
            radius: look.radius
            card: look.card
            inset: look.inset
            blur: Rules.pickNumber(root.shaded, 0, root.blurRadius)
        }
    }
    Loader {
        anchors.fill: parent
        active: root.blurs
        sourceComponent: FastBlur {
            // qmllint disable unqualified
            source: card
            radius: root.blurRadius
            opacity: root.cardOpacity
        }
    }
}
