import QtQuick
import Qt5Compat.GraphicalEffects
import Vorn.Design
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick enums nor ids reached from a component.
// qmllint disable unqualified

// The home's reminders column: "Reminders" with "See all", the permission line, then the quiet
// line or the agenda (missed, the next reminder, today, and how many more are coming up).
Item {
    id: root

    required property RemindersAgendaViewModel agenda
    readonly property RemindersAgendaLook look: root.agenda.look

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

    RemindersQuietLine {
        id: quiet
        visible: root.agenda.showsQuiet
        x: root.look.inset
        y: stack.height + root.look.stackSpacing
        width: stack.width
        height: root.height - quiet.y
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
        x: root.look.inset
        y: stack.height + root.look.stackSpacing
        width: stack.width
        height: root.height - list.y
        clip: true
        spacing: root.look.lineSpacing
        topMargin: root.look.listTop
        bottomMargin: root.look.listBottom
        boundsBehavior: Flickable.StopAtBounds
        layer.enabled: true
        layer.effect: OpacityMask { maskSource: fade }
        model: root.agenda.lines
        delegate: Item {
            id: line
            required property string lineKey
            required property bool isHeading
            required property bool isNext
            required property string reminderId
            required property string title
            required property string time
            required property string meta
            required property bool hasMeta
            required property color ink
            required property bool missed
            required property string closeWord
            required property string label

            width: list.width
            height: Rules.pickNumber(line.isHeading, heading.implicitHeight, row.height)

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
            ReminderAgendaRow {
                id: row
                visible: !line.isHeading
                width: line.width
                look: root.look
                reminderId: line.reminderId
                title: line.title
                time: line.time
                meta: line.meta
                hasMeta: line.hasMeta
                ink: line.ink
                missed: line.missed
                isNext: line.isNext
                closeWord: line.closeWord
                label: line.label
                onOpened: root.agenda.open(line.reminderId)
                onClosed: root.agenda.closeReminder(line.reminderId)
            }
        }
        footer: Item {
            width: list.width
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
    RailFade {
        id: fade
        anchors.fill: list
        visible: false
        topFade: root.look.fadeTop
        bottomFade: root.look.fadeBottom
    }
}
