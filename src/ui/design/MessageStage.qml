// The rounded panel showing the message behind an item: its gist, or the full conversation the
// caller hands in, with the caller's reply view under it and a toggle between the two.
import QtQuick
import Vorn.Design

Item {
    id: root

    property alias hasMessage: look.hasMessage
    property alias history: look.history
    property alias showsAll: look.showsAll
    property alias replying: look.replying
    readonly property alias gist: gist
    default property alias reply: replySlot.data
    signal toggled()

    StageStateLook {
        id: look
        hovering: stageToggle.hovering
        width: root.width
        contentHeight: column.implicitHeight
        onToggled: root.toggled()
        historySlot: historySlot
    }

    implicitHeight: look.height

    Rectangle {
        anchors.fill: parent
        radius: look.radius
        color: look.fill
    }

    Column {
        id: column
        DesignEnvironment.ground: look.fill
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: look.contentOffset
        spacing: look.spacing

        Column {
            id: historySlot
            visible: look.showsHistory
            width: column.width
            onVisibleChanged: historySwap.restart()
        }
        MessageGist {
            id: gist
            visible: look.showsGist
            x: look.sidePadding
            width: look.innerWidth
            leans: root.replying
            onVisibleChanged: gistSwap.restart()
        }
        Column {
            id: replySlot
            x: look.sidePadding
            width: look.innerWidth
        }
    }

    // Switching cross-fades under the toggle's animation: what comes in fades up, and a picture of
    // what leaves, drawn where it was, fades out (the picture of what comes in stays hidden).
    ShaderEffectSource {
        id: historyLeaving
        x: column.x + historySlot.x
        y: column.y + historySlot.y
        width: historySlot.width
        height: historySlot.height
        sourceItem: historySlot
        opacity: 0
        visible: Rules.both(Rules.not_(historySlot.visible), Rules.showing(historyLeaving.opacity))
    }
    ShaderEffectSource {
        id: gistLeaving
        x: column.x + gist.x
        y: column.y + gist.y
        width: gist.width
        height: gist.height
        sourceItem: gist
        opacity: 0
        visible: Rules.both(Rules.not_(gist.visible), Rules.showing(gistLeaving.opacity))
    }
    ParallelAnimation {
        id: historySwap
        NumberAnimation { target: historySlot; property: "opacity"; from: 0; to: 1; duration: look.fadeDuration; easing: look.fadeEasing } // qmllint disable type unqualified
        NumberAnimation { target: historyLeaving; property: "opacity"; from: 1; to: 0; duration: look.fadeDuration; easing: look.fadeEasing } // qmllint disable type unqualified
    }
    ParallelAnimation {
        id: gistSwap
        NumberAnimation { target: gist; property: "opacity"; from: 0; to: 1; duration: look.fadeDuration; easing: look.fadeEasing } // qmllint disable type unqualified
        NumberAnimation { target: gistLeaving; property: "opacity"; from: 1; to: 0; duration: look.fadeDuration; easing: look.fadeEasing } // qmllint disable type unqualified
    }

    VornPressable {
        id: stageToggle
        objectName: "stageToggle"
        visible: look.canToggle
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: look.toggleTrailing
        anchors.bottomMargin: look.toggleBottom
        width: toggleRow.implicitWidth
        height: toggleRow.implicitHeight
        text: look.toggleTitle
        ringRadius: height
        onClicked: look.flip()

        GlassSurface {
            anchors.fill: parent
            visible: look.floats
            radius: parent.height
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.height
            color: look.toggleCapsule
            Behavior on color { ColorAnimation { duration: look.hoverDuration; easing: look.hoverEasing } } // qmllint disable type unqualified
        }
        Row {
            id: toggleRow
            leftPadding: look.toggleHorizontal
            rightPadding: look.toggleHorizontal
            topPadding: look.toggleVertical
            bottomPadding: look.toggleVertical
            spacing: look.toggleGap
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: look.toggleSymbol
                size: look.toggleSymbolSize
                weight: look.toggleSymbolWeight
                color: look.toggleText
                Behavior on color { ColorAnimation { duration: look.hoverDuration; easing: look.hoverEasing } } // qmllint disable type unqualified
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: look.toggleTitle
                textFormat: Text.PlainText
                font: look.toggleFont
                color: look.toggleText
                Behavior on color { ColorAnimation { duration: look.hoverDuration; easing: look.hoverEasing } } // qmllint disable type unqualified
            }
        }
    }
}
