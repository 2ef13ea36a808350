// The large call to action of step-by-step flows: a glass capsule with an image, a title and key
// caps; while its step runs it shows a waiting title with dots and takes no clicks.
import QtQuick
import Vorn.Design

Item {
    id: root

    property alias title: look.title
    property alias waitingTitle: look.waitingTitle
    property alias keys: look.keys
    property url image
    property real minWidth: 0
    readonly property bool envForceHover: DesignEnvironment.forceHover
    readonly property bool envBackdrop: DesignEnvironment.backdrop
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion
    signal activated()

    StepButtonLook {
        id: look
        enabled: root.enabled
        hovering: hover.hovered
        focused: root.activeFocus
        pressed: tap.pressed
        forceHover: root.envForceHover
        backdrop: root.envBackdrop
        reduceMotion: root.envReduceMotion
        contentWidth: content.implicitWidth
        minWidth: root.minWidth
    }

    implicitWidth: look.width
    implicitHeight: look.height
    opacity: look.opacity
    scale: look.scale
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: look.shownTitle
    Accessible.description: look.hint
    Behavior on scale { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified

    GlassSurface {
        anchors.fill: parent
        radius: look.height
        shadow: true
    }
    Rectangle {
        anchors.fill: parent
        radius: look.height
        color: look.fill
        Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: look.spacing
        Image {
            id: mark
            anchors.verticalCenter: parent.verticalCenter
            visible: mark.progress
            source: root.image
            width: 17
            height: 17
            fillMode: Image.PreserveAspectFit
            Accessible.ignored: true
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: look.shownTitle
            textFormat: Text.PlainText
            font: look.font
            color: look.textColor
        }
        WaitingDots {
            visible: look.waiting
            anchors.verticalCenter: parent.verticalCenter
            meaning: look.dotsMeaning
            dotSize: look.dotSize
        }
        Row {
            visible: look.showsKeys
            anchors.verticalCenter: parent.verticalCenter
            spacing: look.capSpacing
            Accessible.ignored: true
            Repeater {
                model: look.caps
                Rectangle {
                    id: cap
                    required property var modelData
                    width: cap.modelData.width
                    height: cap.modelData.minSide
                    radius: cap.modelData.radius
                    color: cap.modelData.fill
                    Text {
                        id: capText
                        anchors.centerIn: parent
                        text: cap.modelData.text
                        textFormat: Text.PlainText
                        font: cap.modelData.font
                        color: cap.modelData.color
                    }
                }
            }
        }
    }
    HoverHandler { id: hover }
    TapHandler { id: tap; enabled: !look.waiting; onTapped: root.activated() }
}
