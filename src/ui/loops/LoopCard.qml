import QtQuick
import Vorn.Design
import Vorn.Bridge
import Vorn.Loops
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// One loop on the home: face, title, second line, due row and the quick actions. Every value
// comes from the card's view model; the view reports hover, focus, presses and keys. Arriving
// and leaving cards are animated by the column's list.
RowItem {
    id: root

    required property LoopCardViewModel card
    // The tour's board; the first loop marks itself and its controls on it.
    property GuideBoard guideBoard: null
    readonly property bool envForceHover: DesignEnvironment.forceHover
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion

    implicitHeight: row.implicitHeight + root.card.metrics.verticalInset + root.card.metrics.verticalInset
    opacity: root.card.cardOpacity
    enabled: root.card.enabled
    activeFocusOnTab: true
    // One accessibility element: its sentence, the card's opening as its press, and the named
    // actions of the loop.
    GuideMark.target: GuideTargets.firstLoop
    GuideMark.when: root.card.isFirst
    GuideMark.board: root.guideBoard
    opens: true
    sentence: root.card.spoken
    actionTitles: root.card.namedActions
    onOpened: root.card.openCard()
    onActionTriggered: (index) => root.card.performAt(index)

    // Lifted while the focus is anywhere on the card, so its quick actions stay shown (and
    // reachable by Tab) while one of them has it.
    onFocusWithinChanged: root.card.focused = root.focusWithin
    onEnvForceHoverChanged: root.card.forceHover = root.envForceHover
    onEnvReduceMotionChanged: root.card.reduceMotion = root.envReduceMotion
    Behavior on opacity { NumberAnimation { duration: root.card.leaveDuration; easing: root.card.leaveEasing } } // qmllint disable type unqualified
    Component.onCompleted: root.card.attach(root, root.envForceHover, root.envReduceMotion)

    Rectangle {
        anchors.fill: parent
        radius: root.card.metrics.radius
        color: root.card.fill
        Behavior on color { ColorAnimation { duration: root.card.liftDuration; easing: root.card.liftEasing } } // qmllint disable type unqualified
    }
    FocusRing {
        shapeRadius: root.card.metrics.radius
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor // qmllint disable type unqualified
        onHoveredChanged: root.card.hovering = hover.hovered
    }

    Row {
        id: row
        x: root.card.metrics.leadingInset
        y: root.card.metrics.verticalInset
        width: root.width - root.card.metrics.leadingInset - root.card.metrics.trailingInset
        spacing: root.card.metrics.spacing

        FaceButton {
            id: face
            anchors.verticalCenter: parent.verticalCenter
            isAvatar: root.card.faceIsAvatar
            isGroupMark: root.card.faceIsGroupMark
            isStack: root.card.faceIsStack
            name: root.card.faceName
            photo: root.card.facePhoto
            group: root.card.faceGroup
            groupPhoto: root.card.faceGroupPhoto
            size: root.card.metrics.faceSize
            inner: root.card.faceInner
            isButton: root.card.faceIsButton
            spoken: root.card.faceSpoken
            onActivated: root.card.openProfile()
        }
        Column {
            id: words
            // qmllint disable type unqualified
            GuideMark.target: GuideTargets.loopWhat
            GuideMark.when: root.card.isFirst
            GuideMark.board: root.guideBoard
            // qmllint enable type unqualified
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - face.width - trailing.width - row.spacing - row.spacing
            spacing: root.card.metrics.lineSpacing

            Text {
                id: title
                width: parent.width
                text: root.card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: root.card.metrics.titleLines
                elide: Text.ElideRight
                font: root.card.titleFont
                color: root.card.titleColor
                Rectangle {
                    visible: root.card.titleStruck
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(parent.width, parent.contentWidth)
                    height: 1
                    color: root.card.strikeColor
                }
            }
            TaggedLine {
                width: parent.width
                visible: root.card.showsSecondLine
                text: root.card.secondLine
                font: root.card.calloutFont
                tagName: root.card.asideTagName
                tagTint: root.card.tagTint
                tagSize: root.card.metrics.tagSize
            }
            Row {
                visible: root.card.showsDueRow
                spacing: root.card.metrics.dueRowSpacing
                DueLine {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.card.showsDueLine
                    spacing: root.card.metrics.dueSpacing
                    word: root.card.dueWord
                    when: root.card.dueText
                    font: root.card.captionFont
                    color: root.card.dueColor
                }
                NumberTag {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.card.showsTag
                    name: root.card.tagName
                    tint: root.card.tagTint
                    size: root.card.metrics.tagSize
                }
            }
        }
        Row {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Row {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.card.open
                spacing: root.card.quickSpacing
                opacity: root.card.quickOpacity
                enabled: root.card.quickTakesInput
                DesignEnvironment.forceHover: false
                VornButton {
                    // qmllint disable type unqualified
                    GuideMark.target: GuideTargets.loopMove
                    GuideMark.when: root.card.isFirst
                    GuideMark.board: root.guideBoard
                    // qmllint enable type unqualified
                    visible: root.card.showsLead
                    title: root.card.leadTitle
                    onClicked: root.card.lead()
                }
                VornButton {
                    visible: root.card.showsNudge
                    title: root.card.nudgeTitle
                    variant: root.card.quietVariant
                    onClicked: root.card.nudge()
                }
                VornButton {
                    // qmllint disable type unqualified
                    GuideMark.target: GuideTargets.loopLater
                    GuideMark.when: root.card.isFirst
                    GuideMark.board: root.guideBoard
                    // qmllint enable type unqualified
                    title: root.card.laterTitle
                    Accessible.name: root.card.laterLabel
                    variant: root.card.quietVariant
                    onClicked: root.card.openLater()
                }
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.card.showsDismiss
                width: cross.width + root.card.metrics.dismissInset + root.card.metrics.dismissInset
                height: cross.height
                opacity: root.card.dismissOpacity
                enabled: root.card.dismissTakesInput
                DismissCross {
                    id: cross
                    // qmllint disable type unqualified
                    GuideMark.target: GuideTargets.loopDismiss
                    GuideMark.when: root.card.isFirst
                    GuideMark.board: root.guideBoard
                    // qmllint enable type unqualified
                    anchors.centerIn: parent
                    label: root.card.dismissLabel
                    size: root.card.metrics.controlSize
                    isDismissed: root.card.leavingDismissed
                    onActivated: root.card.dismiss()
                }
            }
            DoneCheck {
                // qmllint disable type unqualified
                GuideMark.target: GuideTargets.loopDone
                GuideMark.when: root.card.isFirst
                GuideMark.board: root.guideBoard
                // qmllint enable type unqualified
                anchors.verticalCenter: parent.verticalCenter
                visible: root.card.showsDone
                label: root.card.doneLabel
                size: root.card.metrics.controlSize
                isDone: root.card.leavingDone
                onActivated: root.card.done()
            }
            VornButton {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.card.showsReopen
                title: root.card.reopenTitle
                variant: root.card.quietVariant
                DesignEnvironment.forceHover: false
                onClicked: root.card.reopen()
            }
        }
    }
}
