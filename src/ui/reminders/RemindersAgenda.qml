import QtQuick
// Debian ships this module without the types file of its private part.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Vorn.Design
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick enums nor ids reached from a component.
// qmllint disable unqualified

// The home's reminders column: "Reminders" with "See all", the permission line, then the later
// menu of one reminder, the quiet line or the agenda (missed, the next reminder, today, and how
// many more are coming up). Up and Down move through the rows and the next card.
Item {
    id: root

    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion
    required property RemindersAgendaViewModel agenda
    readonly property RemindersAgendaLook look: root.agenda.look
    readonly property int laterDuration: Design.motionDuration(root.look.laterMotion, root.envReduceMotion)

    RowFocusGroup {
        id: rowFocus
        order: root.agenda.order
        focused: root.agenda.focusedRow
        onFocusedChanged: root.agenda.setFocusedRow(rowFocus.focused)
    }

    Column {
        id: stack
        x: root.look.inset
        width: root.width - root.look.inset - root.look.inset
        spacing: root.look.stackSpacing

        Item {
            width: stack.width
            height: root.look.headerHeight
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.agenda.title
                textFormat: Text.PlainText
                font: root.look.headingFont
                color: root.look.primary
                Accessible.role: Accessible.Heading
                Accessible.name: root.agenda.title
            }
            VornButton {
                anchors.right: parent.right
                anchors.rightMargin: root.look.seeAllPull
                anchors.verticalCenter: parent.verticalCenter
                visible: root.agenda.showsSeeAll
                title: root.agenda.seeAllTitle
                variant: root.look.quietName
                tone: root.look.secondaryToneName
                onClicked: root.agenda.seeAll()
            }
        }
        StatusLine {
            visible: root.agenda.showsLine
            text: root.agenda.lineText
            mood: root.agenda.lineMood
            fixTitle: root.agenda.lineButton
            offersFix: root.agenda.lineOffersFix
            onFix: root.agenda.turnOnNotifications()
        }
    }

    // The later menu comes in with the appear transition in place of the list.
    VornTransition {
        id: laterIn
        objectName: "agendaLater"
        x: root.look.inset
        y: stack.height + root.look.stackSpacing
        shown: root.agenda.showsLater
        motion: root.look.laterMotion
        Loader {
            width: stack.width
            active: root.agenda.showsLater
            sourceComponent: LaterMenu {
                width: stack.width
                later: root.agenda.later
            }
        }
    }

    RemindersQuietLine {
        id: quiet
        visible: root.agenda.showsQuiet
        x: root.look.inset
        y: stack.height + root.look.stackSpacing
        width: stack.width
        height: root.height - quiet.y
        opacity: Rules.pickNumber(root.agenda.showsQuiet, 1, 0)
        Behavior on opacity { NumberAnimation { duration: root.laterDuration } }
        look: root.look
        skeleton: root.agenda.quietSkeleton
        line: root.agenda.quietLine
        empty: root.agenda.quietEmpty
        failure: root.agenda.quietFailure
        text: root.agenda.quietText
        retryTitle: root.agenda.retryTitle
        onRetry: root.agenda.retry()
    }

    ListView {
        id: list
        objectName: "agendaList"
        visible: root.agenda.showsAgenda
        // The list reaches past the column by the focus ring's room on either side, its lines
        // inset by it, so the ring of a focused row is drawn whole.
        x: root.look.inset - ringRoom.outset
        y: stack.height + root.look.stackSpacing
        width: stack.width + ringRoom.outset + ringRoom.outset
        height: root.height - list.y
        clip: true
        spacing: root.look.lineSpacing
        topMargin: root.look.listTop
        bottomMargin: root.look.listBottom
        boundsBehavior: Flickable.StopAtBounds
        // Arrows belong to the rows' focus order; at either end they pass on.
        keyNavigationEnabled: false
        opacity: Rules.pickNumber(root.agenda.showsAgenda, 1, 0)
        Behavior on opacity { NumberAnimation { duration: root.laterDuration } }
        // An agenda that fits draws as it is: the mask would leave every line unchanged.
        layer.enabled: Rules.both(fade.masks, Rules.railOverflows(list.contentHeight + list.topMargin + list.bottomMargin, list.height))
        layer.effect: OpacityMask { maskSource: fade; cached: Rules.cachesEffects(GraphicsInfo.api) }
        model: root.agenda.lines
        displaced: Transition {
            NumberAnimation {
                properties: "y"
                duration: Design.motionDuration(root.look.orderMotion, root.envReduceMotion)
                easing: Design.motionEasing(root.look.orderMotion, root.envReduceMotion) // qmllint disable type
            }
        }
        // Rows come in and leave (a close, a restored close) with a fade on the snappy preset.
        // The fade in is the row's own: the list does not move a row while a view transition
        // holds it, so rows that grow during an add transition would stay over the next ones.
        remove: Transition {
            NumberAnimation {
                property: "opacity"
                to: 0
                duration: Design.motionDuration(root.look.liftMotion, root.envReduceMotion)
            }
        }
        delegate: Item {
            id: line
            // A row coming in takes Tab from the start of its fade-in.
            DesignEnvironment.shown: true
            required property string lineKey
            required property bool isHeading
            required property bool isNext
            required property bool isRow
            required property string reminderId
            required property string title
            required property string time
            required property string meta
            required property bool hasMeta
            required property string tagName
            required property int tagTint
            required property color ink
            required property bool missed
            required property string doneLabel
            required property string label
            required property string quote
            required property bool hasQuote
            required property bool mine
            required property var actionNames
            required property bool busy
            required property real padTop
            required property real padBottom

            x: ringRoom.outset
            width: list.width - ringRoom.outset - ringRoom.outset
            height: line.padTop + body.height + line.padBottom

            ListView.onAdd: fadeIn.start()
            NumberAnimation {
                id: fadeIn
                target: line
                property: "opacity"
                from: 0
                to: 1
                duration: Design.motionDuration(root.look.liftMotion, root.envReduceMotion)
            }

            Item {
                id: body
                y: line.padTop
                width: line.width
                height: Rules.pickNumber(line.isHeading, heading.implicitHeight, Rules.pickNumber(line.isNext, nextLoader.height, rowLoader.height))

                Text {
                    id: heading
                    visible: line.isHeading
                    x: root.look.inset
                    text: line.title
                    textFormat: Text.PlainText
                    font: root.look.dayFont
                    color: line.ink
                    Accessible.role: Accessible.Heading
                    Accessible.name: line.title
                }
                Loader {
                    id: rowLoader
                    width: line.width
                    active: line.isRow
                    sourceComponent: ReminderAgendaRow {
                        width: line.width
                        look: root.look
                        focusGroup: rowFocus
                        reminderId: line.reminderId
                        title: line.title
                        time: line.time
                        meta: line.meta
                        hasMeta: line.hasMeta
                        tagName: line.tagName
                        tagTint: line.tagTint
                        ink: line.ink
                        missed: line.missed
                        doneLabel: line.doneLabel
                        label: line.label
                        actionNames: line.actionNames
                        busy: line.busy
                        onOpened: root.agenda.open(line.reminderId)
                        onLaterRequested: root.agenda.openLater(line.reminderId)
                        onCloseRequested: root.agenda.closeReminder(line.reminderId)
                        onActionTriggered: (index) => root.agenda.act(line.reminderId, index)
                        onActiveFocusChanged: root.agenda.rowFocusChanged(line.reminderId, activeFocus)
                    }
                }
                Loader {
                    id: nextLoader
                    width: line.width
                    active: line.isNext
                    sourceComponent: ReminderNextCard {
                        width: line.width
                        look: root.look
                        focusGroup: rowFocus
                        reminderId: line.reminderId
                        title: line.title
                        soon: line.time
                        meta: line.meta
                        hasMeta: line.hasMeta
                        tagName: line.tagName
                        tagTint: line.tagTint
                        quote: line.quote
                        hasQuote: line.hasQuote
                        mine: line.mine
                        doneLabel: line.doneLabel
                        label: line.label
                        actionNames: line.actionNames
                        busy: line.busy
                        onOpened: root.agenda.open(line.reminderId)
                        onLaterRequested: root.agenda.openLater(line.reminderId)
                        onCloseRequested: root.agenda.closeReminder(line.reminderId)
                        onActionTriggered: (index) => root.agenda.act(line.reminderId, index)
                        onActiveFocusChanged: root.agenda.rowFocusChanged(line.reminderId, activeFocus)
                    }
                }
            }
        }
        footer: Item {
            x: ringRoom.outset
            width: list.width - ringRoom.outset - ringRoom.outset
            height: pill.height + root.look.listTop
            visible: root.agenda.showsPill
            QuietPill {
                id: pill
                x: root.look.pillPull
                y: root.look.listTop
                title: root.agenda.pillText
                symbol: root.look.chevronName
                lit: false
                onActivated: root.agenda.seeAll()
            }
        }
    }
    FocusRingLook {
        id: ringRoom
    }
    RailFade {
        id: fade
        anchors.fill: list
        visible: fade.covers
        topFade: root.look.fadeTop
        bottomFade: root.look.fadeBottom
        hiddenTop: list.contentY - list.originY + list.topMargin
        hiddenBottom: list.originY + list.contentHeight + list.bottomMargin - list.contentY - list.height
    }
}
