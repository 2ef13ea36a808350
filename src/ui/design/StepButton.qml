// The large call to action of step-by-step flows: a glass capsule with an image, a title and key
// caps; while its step runs it shows a waiting title with dots and takes no clicks or keys.
import QtQuick
import Vorn.Design

VornPressable {
    id: root

    property alias title: look.title
    property alias waitingTitle: look.waitingTitle
    property alias keys: look.keys
    property url image
    // A symbol of the kit's table in place of an image.
    property string systemImage
    property real minWidth: 0
    readonly property bool envForceHover: DesignEnvironment.forceHover
    readonly property bool envBackdrop: DesignEnvironment.backdrop
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion
    signal activated()

    StepButtonLook {
        id: look
        enabled: root.enabled
        hovering: root.hovering
        focused: root.focusShown
        pressed: root.pressed
        forceHover: root.envForceHover
        backdrop: root.envBackdrop
        reduceMotion: root.envReduceMotion
        contentWidth: content.implicitWidth
        minWidth: root.minWidth
    }

    text: look.shownTitle
    hint: look.hint
    ringRadius: look.height
    takesPresses: Rules.not_(look.waiting)
    implicitWidth: look.width
    implicitHeight: look.height
    opacity: look.opacity
    scale: look.scale
    onClicked: root.activated()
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
        Symbol {
            objectName: "stepSymbol"
            anchors.verticalCenter: parent.verticalCenter
            visible: Rules.present(root.systemImage)
            width: 17
            height: 17
            name: root.systemImage
            size: 15
            color: look.textColor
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
}
