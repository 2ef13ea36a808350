// One person in a list: a door opening the person (avatar, name, detail, chevron) that lights up
// under the pointer or focus, and the caller's accessory, or "Not read" for someone the assistant
// does not read.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick value types nor ids reached from a delegate.
// qmllint disable type unqualified

Item {
    id: root

    readonly property bool envForceHover: DesignEnvironment.forceHover
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion

    property alias name: look.name
    property string photo
    property alias detail: look.detail
    property alias isImportant: look.isImportant
    property alias stopsReading: look.stopsReading
    default property alias accessory: accessorySlot.data
    readonly property alias door: door
    signal opened()

    PersonRowLook {
        id: look
        hovering: hover.hovered
        focused: door.FocusMark.shown
        forceHover: root.envForceHover
        pressed: door.pressed
        reduceMotion: root.envReduceMotion
        contentHeight: words.height
        onDetailChanged: detailAppear.restart()
    }

    implicitHeight: look.height

    RowItem {
        id: door
        anchors.left: parent.left
        anchors.right: trailing.left
        anchors.rightMargin: look.rowSpacing
        anchors.verticalCenter: parent.verticalCenter
        height: look.doorHeight
        opens: true
        sentence: look.label
        Accessible.description: look.value
        onOpened: root.opened()

        Rectangle {
            anchors.fill: parent
            radius: look.radius
            color: look.fill
            Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } }
        }
        // The fill alone is too faint a focus mark: the kit's ring goes round the door.
        FocusRing {
            shapeRadius: look.radius
        }
        Avatar {
            id: avatar
            x: look.padX
            anchors.verticalCenter: parent.verticalCenter
            name: root.name
            photo: root.photo
            size: look.avatarSize
            stopsReading: root.stopsReading
            scale: look.avatarScale
            Accessible.ignored: true
            Behavior on scale { NumberAnimation { duration: look.duration; easing: look.easing } }
        }
        Column {
            id: words
            x: look.padX + look.avatarSize + look.doorSpacing
            width: door.width - x - look.padX
            anchors.verticalCenter: parent.verticalCenter
            spacing: look.lineGap
            Row {
                spacing: look.nameGap
                width: words.width
                Text {
                    id: nameText
                    width: Math.min(implicitWidth, words.width - chevron.width - look.nameGap)
                    text: root.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: look.nameFont
                    color: look.nameColor
                    Accessible.ignored: true
                    Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } }
                }
                Symbol {
                    id: chevron
                    anchors.verticalCenter: nameText.verticalCenter
                    name: look.chevron
                    size: look.chevronSize
                    weight: look.chevronWeight
                    color: look.chevronColor
                    transform: Translate { x: look.chevronShift; Behavior on x { NumberAnimation { duration: look.duration; easing: look.easing } } }
                    Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } }
                }
            }
            Text {
                id: detailText
                visible: look.hasDetail
                width: words.width
                text: look.detailText
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font: look.detailFont
                color: look.detailColor
                Accessible.ignored: true
                transform: Translate { id: detailSlide }
            }
        }
        ParallelAnimation {
            id: detailAppear
            NumberAnimation { target: detailText; property: "opacity"; from: 0; to: 1; duration: look.duration; easing: look.easing }
            NumberAnimation { target: detailSlide; property: "y"; from: look.detailSlide; to: 0; duration: look.duration; easing: look.easing }
        }
        HoverHandler {
            id: hover
            cursorShape: look.cursor
        }
    }

    Item {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(tag.width * look.tagOpacity, accessorySlot.childrenRect.width * look.accessoryOpacity)
        height: root.height

        Row {
            id: tag
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            rightPadding: look.tagTrailing
            spacing: look.tagGap
            opacity: look.tagOpacity
            scale: look.tagScale
            visible: Rules.showing(tag.opacity)
            Accessible.role: Accessible.StaticText
            Accessible.name: look.notReadTitle
            Behavior on opacity { NumberAnimation { duration: look.duration; easing: look.easing } }
            Behavior on scale { NumberAnimation { duration: look.duration; easing: look.easing } }
            EyeGlyph {
                anchors.verticalCenter: parent.verticalCenter
                width: look.eyeSide
                height: look.eyeSide
                openness: 0
                strokeColor: look.notReadColor
                lineWidth: look.eyeLine
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: look.notReadTitle
                textFormat: Text.PlainText
                font: look.notReadFont
                color: look.notReadColor
                Accessible.ignored: true
            }
        }
        Item {
            id: accessorySlot
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
            opacity: look.accessoryOpacity
            scale: look.accessoryScale
            visible: Rules.showing(accessorySlot.opacity)
            enabled: Rules.not_(root.stopsReading)
            Behavior on opacity { NumberAnimation { duration: look.duration; easing: look.easing } }
            Behavior on scale { NumberAnimation { duration: look.duration; easing: look.easing } }
        }
    }
}
