import QtQuick
import Vorn.Design
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick enums nor ids reached from a component.
// qmllint disable unqualified

// Every open reminder by day, then "Done this week"; the permission line above them.
ListSheet {
    id: root

    required property RemindersListSheetViewModel sheet
    readonly property RemindersAgendaLook look: root.sheet.look

    title: root.sheet.title
    count: root.sheet.count

    StatusLine {
        visible: root.sheet.showsLine
        x: root.look.rowInset
        text: root.sheet.lineText
        mood: root.sheet.lineMood
        fixTitle: root.sheet.lineButton
        offersFix: root.sheet.lineOffersFix
        onFix: root.sheet.turnOnNotifications()
    }
    Repeater {
        model: root.sheet.lines
        delegate: Item {
            id: line
            required property string lineKey
            required property bool isHeading
            required property bool isClosed
            required property bool isOpen
            required property var closed
            required property string reminderId
            required property string title
            required property string time
            required property string meta
            required property bool hasMeta
            required property color ink
            required property bool missed
            required property string label

            width: parent.width
            height: Rules.pickNumber(line.isHeading, heading.implicitHeight + root.look.listTop,
                                     Rules.pickNumber(line.isClosed, closedLine.height, row.height))

            Text {
                id: heading
                visible: line.isHeading
                x: root.look.rowInset
                y: root.look.listTop
                text: line.title
                textFormat: Text.PlainText
                font: root.look.dayFont
                color: line.ink
                Accessible.role: Accessible.Heading
                Accessible.name: line.title
            }
            ReminderAgendaRow {
                id: row
                visible: line.isOpen
                width: line.width
                look: root.look
                reminderId: line.reminderId
                title: line.title
                time: line.time
                meta: line.meta
                hasMeta: line.hasMeta
                ink: line.ink
                missed: line.missed
                label: line.label
                onOpened: root.sheet.open(line.reminderId)
            }
            Loader {
                id: closedLine
                width: line.width
                active: line.isClosed
                sourceComponent: ClosedReminderLine { closed: line.closed; width: line.width }
            }
        }
    }
}
