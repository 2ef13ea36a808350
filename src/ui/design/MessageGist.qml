// One WhatsApp message on the stage: the sender's face and first name, a trail of two dots and the
// bubble with the text and its time; the user's own message is drawn mirrored.
import QtQuick
import Vorn.Design

Item {
    id: root

    property alias text: look.text
    property alias mine: look.mine
    property alias name: look.name
    property alias faceName: look.faceName
    property alias time: look.time
    property alias group: look.group
    property alias inGroup: look.inGroup
    property alias photo: look.photo
    property alias groupPhoto: look.groupPhoto
    // With `offersFace` the sender's face is a button that emits `faceClicked`.
    property bool offersFace: false
    signal faceClicked()
    property alias mentions: look.mentions
    property alias leans: look.leans
    readonly property var envNow: DesignEnvironment.now
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion

    GistLook {
        id: look
        width: root.width
        reduceMotion: root.envReduceMotion
        fixedNow: root.envNow
        textWidth: words.implicitWidth
        textHeight: words.height
        nameHeight: firstName.height
    }

    implicitHeight: look.height

    Item {
        objectName: "gistBody"
        x: look.x
        width: look.totalWidth
        height: look.height
        Behavior on x { NumberAnimation { duration: look.leanDuration; easing: look.leanEasing } } // qmllint disable type unqualified

        VornPressable {
            id: face
            objectName: "gistFace"
            x: look.faceX
            y: look.avatarY
            width: look.faceWidth
            height: look.avatar
            text: look.faceButtonLabel
            ringRadius: look.avatar
            takesPresses: root.offersFace
            Accessible.ignored: Rules.not_(root.offersFace)
            onClicked: root.faceClicked()

            GroupStack {
                visible: look.isGroup
                group: look.groupName
                groupPhoto: look.groupPhotoKey
                person: look.faceDisplayName
                personPhoto: look.photoKey
                size: look.avatar
            }
            Avatar {
                visible: Rules.not_(look.isGroup)
                name: look.faceDisplayName
                photo: look.photoKey
                size: look.avatar
                namesOnHover: true
            }
        }
        Column {
            x: look.faceX
            y: look.avatarY + look.avatar + look.columnGap
            width: look.faceWidth
            Text {
                id: firstName
                anchors.horizontalCenter: parent.horizontalCenter
                text: look.firstName
                textFormat: Text.PlainText
                font: look.nameFont
                color: look.nameColor
            }
            Text {
                visible: look.hasGroupLine
                anchors.horizontalCenter: parent.horizontalCenter
                text: look.groupLine
                textFormat: Text.PlainText
                font: look.nameFont
                color: look.groupColor
            }
        }

        Item {
            x: look.trailX
            y: look.trailY
            width: look.trailWidth
            height: look.trailHeight
            transform: Scale { xScale: look.trailMirror; origin.x: look.trailOrigin }
            Accessible.ignored: true
            Repeater {
                model: look.trail
                Rectangle {
                    required property var modelData
                    x: modelData.x
                    y: modelData.y
                    width: modelData.side
                    height: modelData.side
                    radius: modelData.side
                    color: modelData.color
                }
            }
        }

        Rectangle {
            x: look.bubbleX
            y: look.bubbleY
            width: look.bubbleWidth
            height: look.bubbleHeight
            radius: look.bubbleRadius
            color: look.bubble
            Accessible.role: Accessible.StaticText
            Accessible.name: look.label

            MentionWords {
                id: words
                x: look.bubblePaddingX
                y: look.bubblePaddingY
                width: look.textMaxWidth
                visible: look.rich
                text: look.text
                mentions: look.mentions
                size: look.textSize
                color: look.textColor
                chipFill: look.chipFill
                chipInk: look.textColor
                room: look.room
                roomSize: look.roomSize
                maxLines: look.maxLines
            }
            // At most seven lines, cut at the tail, inside the bubble; still selectable.
            TextEdit {
                objectName: "gistPlainText"
                visible: !look.rich
                x: look.bubblePaddingX
                y: look.bubblePaddingY
                width: look.textMaxWidth
                text: Rules.elidedLines(look.text, look.textFont, look.textMaxWidth, look.maxLines)
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: look.textFont
                color: look.textColor
            }
            Text {
                visible: look.hasWhen
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: look.bubblePaddingX
                anchors.bottomMargin: look.bubblePaddingY - look.timeDrop
                text: look.when
                textFormat: Text.PlainText
                font: look.timeFont
                color: look.timeColor
            }
        }
    }
}
