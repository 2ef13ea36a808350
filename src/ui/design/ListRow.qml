// The standard list row: a mark, a title with detail and second line, a tag and a time, and a
// strip of actions that fades in while the row is hovered or focused.
import QtQuick
// Debian ships this module without the types file of its private part.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Vorn.Design

RowItem {
    id: root

    readonly property bool envForceHover: DesignEnvironment.forceHover
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion

    property alias title: look.title
    property alias detail: look.detail
    property alias subtitle: look.subtitle
    property alias tagName: look.tagName
    // The number's tint (its place among the linked numbers).
    property int tagTint: 0
    property alias when: look.when
    property alias whenStyle: look.whenStyle
    property string whenMeaning
    property alias icon: look.icon
    property alias iconMeaning: look.iconMeaning
    property alias avatarName: look.avatarName
    property string avatarPhoto
    property bool isImportant: false
    property bool stopsReading: false
    property alias mood: look.mood
    property alias actions: look.actions
    property alias dimmed: look.dimmed
    property alias emphasized: look.emphasized

    // The focus mark shows on the row or on a button of its strip: the row stays lifted and its
    // strip shown while Tab walks the strip.
    readonly property bool focusShownWithin: FocusMark.shownWithin

    RowLook {
        id: look
        hovering: hover.hovered
        focused: root.focusShownWithin
        forceHover: root.envForceHover
        reduceMotion: root.envReduceMotion
        actionCount: root.actionTitles.length
        opens: root.opens
        available: content.width
        titleWidth: titleMeasure.implicitWidth
        detailWidth: detailMeasure.implicitWidth
        clusterWidth: cluster.implicitWidth
        stripWidth: strip.implicitWidth
    }

    sentence: look.sentence
    actionTitles: look.actionTitles
    implicitHeight: look.height

    HoverHandler { id: hover }

    readonly property bool masksBody: Rules.both(look.masked, fade.masks)

    // The kit's ring goes round the row (the fill alone is too faint a focus mark), outside its
    // face, which a dimmed row dims: the ring is at full strength.
    FocusRing {
        shapeRadius: look.radius
    }

    Item {
        id: face
        anchors.fill: parent
        opacity: look.rowOpacity

        Rectangle {
            id: rowFill
            anchors.fill: parent
            radius: look.radius
            color: look.surface
            Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
        }

        // The mask runs only while it fades something: a row at rest draws its body directly. Where
        // the renderer draws no mask, the fade is drawn over the body instead.
        OpacityMask {
            anchors.fill: parent
            visible: root.masksBody
            source: body
            maskSource: fade
        }

        Item {
            id: body
            anchors.fill: parent
            visible: Rules.not_(root.masksBody)

            Item {
                id: content
                anchors.fill: parent
                anchors.leftMargin: look.padding
                anchors.rightMargin: look.padding

                Symbol {
                    visible: look.hasIcon
                    anchors.verticalCenter: content.verticalCenter
                    width: look.markSide
                    height: look.markSide
                    name: look.iconName
                    size: look.iconSize
                    color: look.iconColor
                }

                Column {
                    x: look.textX
                    anchors.verticalCenter: content.verticalCenter
                    spacing: look.lineGap
                    Row {
                        spacing: look.detailGap
                        Text {
                            width: look.titleAreaWidth
                            text: look.title
                            textFormat: Text.PlainText
                            font: look.titleFont
                            color: look.titleColor
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            visible: look.showsDetail
                            text: look.detailText
                            textFormat: Text.PlainText
                            font: look.detailFont
                            color: look.detailColor
                        }
                    }
                    Text {
                        visible: look.hasSubtitle
                        width: look.subtitleWidth
                        text: look.subtitleText
                        textFormat: Text.PlainText
                        font: look.detailFont
                        color: look.detailColor
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }

                Row {
                    id: cluster
                    anchors.right: content.right
                    anchors.verticalCenter: content.verticalCenter
                    spacing: look.clusterGap
                    opacity: look.clusterOpacity
            Behavior on opacity { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
                    NumberTag {
                        objectName: "rowTag"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: look.hasTag
                        name: look.tagText
                        tint: root.tagTint
                        size: look.tagSize
                    }
                    WhenText {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: look.hasWhen
                        date: root.when
                        style: root.whenStyle
                        meaning: root.whenMeaning
                    }
                }
            }
        }

        // The marks stay outside the faded body: they are never under the strip, and keep their hover.
        // Each is made only for a row that shows it.
        // qmllint disable unqualified
        Loader {
            x: look.padding
            anchors.verticalCenter: parent.verticalCenter
            active: look.hasAvatar
            sourceComponent: Avatar {
                name: look.avatarText
                photo: root.avatarPhoto
                size: look.avatarSize
                isImportant: root.isImportant
                stopsReading: root.stopsReading
                namesOnHover: true
                Accessible.ignored: true
            }
        }
        Loader {
            x: look.padding
            anchors.verticalCenter: parent.verticalCenter
            width: look.markSide
            height: look.markSide
            active: look.hasMood
            sourceComponent: Item {
                VornMark {
                    anchors.centerIn: parent
                    size: look.moodSize
                    mood: look.moodName
                }
            }
        }
        // qmllint enable unqualified

        Text { id: titleMeasure; visible: false; text: look.title; font: look.titleFont; textFormat: Text.PlainText }
        Text { id: detailMeasure; visible: false; text: look.detailText; font: look.detailFont; textFormat: Text.PlainText }

        RailFade {
            id: fade
            width: root.width
            height: root.height
            visible: Rules.both(fade.covers, look.masked)
            across: true
            topFade: 0
            bottomFade: look.fadeWidth
            hiddenEnd: Math.max(0, root.width - look.opaqueWidth - look.fadeWidth)
            endRadius: look.radius
            surface: rowFill.color
        }

        Row {
            id: strip
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: look.stripGap
            rightPadding: look.stripTrailing
            opacity: look.stripOpacity
            enabled: look.stripTakesClicks
            DesignEnvironment.forceHover: false
            Accessible.ignored: true
            Behavior on opacity { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
            Repeater {
                model: look.stripActions
                VornButton {
                    required property var modelData
                    required property int index
                    title: modelData.title
                    systemImage: modelData.systemImage
                    variant: modelData.variant
                    tone: modelData.tone
                    toneMeaning: modelData.meaning
                    // qmllint disable unqualified
                    onClicked: root.trigger(index)
                    // qmllint enable unqualified
                }
            }
        }
    }
}
