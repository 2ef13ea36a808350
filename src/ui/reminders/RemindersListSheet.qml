import QtQuick
import Vorn.Design
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick enums nor ids reached from a component.
// qmllint disable unqualified

// Every open reminder by day, then "Done this week" with its count; the permission line above
// them, the quiet line when nothing is listed, and the later menu of one reminder in place of
// the list. Up and Down move through the rows in the order shown.
ListSheet {
    id: root

    required property RemindersListSheetViewModel sheet
    readonly property RemindersAgendaLook look: root.sheet.look

    title: root.sheet.title
    count: root.sheet.count
    offersClose: true
    width: root.look.sheetWidth
    maxHeight: root.look.sheetMaxHeight
    onClose: root.sheet.close()

    RowFocusGroup {
        id: rowFocus
        order: root.sheet.order
        focused: root.sheet.focusedRow
        onFocusedChanged: root.sheet.setFocusedRow(rowFocus.focused)
    }

    Item {
        width: parent.width
        height: laterIn.height + root.look.sheetLaterInset
        visible: root.sheet.showsLater
        VornTransition {
            id: laterIn
            objectName: "sheetLater"
            x: root.look.sheetLaterInset
            y: root.look.sheetLaterInset
            shown: root.sheet.showsLater
            motion: root.look.laterMotion
            Loader {
                width: root.width - root.look.sheetLaterInset - root.look.sheetLaterInset - root.look.sheetLaterInset - root.look.sheetLaterInset
                active: root.sheet.showsLater
                sourceComponent: LaterMenu {
                    width: root.width - root.look.sheetLaterInset - root.look.sheetLaterInset - root.look.sheetLaterInset - root.look.sheetLaterInset
                    later: root.sheet.later
                }
            }
        }
    }
    Item {
        width: parent.width
        height: line.implicitHeight + root.look.sheetLineTop
        visible: root.sheet.showsLine
        StatusLine {
            id: line
            x: root.look.rowInset
            y: root.look.sheetLineTop
            text: root.sheet.lineText
            mood: root.sheet.lineMood
            fixTitle: root.sheet.lineButton
            offersFix: root.sheet.lineOffersFix
            onFix: root.sheet.turnOnNotifications()
        }
    }
    RemindersQuietLine {
        width: parent.width
        height: root.look.sheetQuietHeight
        visible: root.sheet.showsQuiet
        look: root.look
        skeleton: root.sheet.quietSkeleton
        line: root.sheet.quietLine
        empty: root.sheet.quietEmpty
        failure: root.sheet.quietFailure
        text: root.sheet.quietText
        retryTitle: root.sheet.retryTitle
        onRetry: root.sheet.retry()
    }
    Column {
        id: rows
        width: parent.width
        visible: root.sheet.showsList
        Repeater {
            model: root.sheet.lines
            delegate: Item {
                id: entry
                required property string lineKey
                required property bool isHeading
                required property bool isClosed
                required property bool isOpen
                required property var closed
                required property bool counted
                required property int count
                required property string reminderId
                required property string title
                required property string time
                required property string meta
                required property bool hasMeta
                required property string tagName
                required property int tagTint
                required property string quote
                required property bool hasQuote
                required property bool mine
                required property color ink
                required property string doneLabel
                required property string label
                required property var actionNames
                required property bool busy
                required property real padTop
                required property real padBottom

                width: rows.width
                height: entry.padTop + body.height + entry.padBottom

                Item {
                    id: body
                    y: entry.padTop
                    width: entry.width
                    height: Rules.pickNumber(entry.isHeading, Rules.pickNumber(entry.counted, counted.implicitHeight, heading.implicitHeight),
                                             Rules.pickNumber(entry.isClosed, closedLine.height, openRow.height))
                    Text {
                        id: heading
                        visible: Rules.both(entry.isHeading, Rules.not_(entry.counted))
                        x: root.look.rowInset
                        text: entry.title
                        textFormat: Text.PlainText
                        font: root.look.dayFont
                        color: entry.ink
                        Accessible.role: Accessible.Heading
                        Accessible.name: entry.title
                    }
                    ListSectionTitle {
                        id: counted
                        objectName: "doneHeading"
                        visible: Rules.both(entry.isHeading, entry.counted)
                        title: entry.title
                        count: entry.count
                    }
                    Loader {
                        id: openRow
                        width: entry.width
                        active: entry.isOpen
                        sourceComponent: ReminderDetailRow {
                            width: entry.width
                            look: root.look
                            focusGroup: rowFocus
                            reminderId: entry.reminderId
                            title: entry.title
                            time: entry.time
                            meta: entry.meta
                            hasMeta: entry.hasMeta
                            tagName: entry.tagName
                            tagTint: entry.tagTint
                            quote: entry.quote
                            hasQuote: entry.hasQuote
                            mine: entry.mine
                            ink: entry.ink
                            doneLabel: entry.doneLabel
                            label: entry.label
                            actionNames: entry.actionNames
                            busy: entry.busy
                            onOpened: root.sheet.open(entry.reminderId)
                            onLaterRequested: root.sheet.openLater(entry.reminderId)
                            onCloseRequested: root.sheet.closeReminder(entry.reminderId)
                            onActionTriggered: (index) => root.sheet.act(entry.reminderId, index)
                            onActiveFocusChanged: root.sheet.rowFocusChanged(entry.reminderId, activeFocus)
                        }
                    }
                    Loader {
                        id: closedLine
                        width: entry.width
                        active: entry.isClosed
                        sourceComponent: ClosedReminderLine {
                            closed: entry.closed
                            width: entry.width
                            rowId: entry.reminderId
                            focusGroup: rowFocus
                            onActiveFocusChanged: root.sheet.rowFocusChanged(entry.reminderId, activeFocus)
                        }
                    }
                }
            }
        }
    }
}
