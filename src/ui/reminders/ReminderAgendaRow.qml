import QtQuick
import Vorn.Design
import Vorn.Loops
import Vorn.Reminders

// One reminder of the agenda: its time words, title and meta line; lifted under the pointer or
// with focus, when the done circle shows. A click or Return opens its card; the next reminder
// is drawn tinted and never lifts.
FocusScope {
    id: row
    objectName: "agendaRow"

    required property RemindersAgendaLook look
    property string reminderId
    property string title
    property string time
    property string meta
    property bool hasMeta: false
    property color ink
    property bool missed: false
    property bool isNext: false
    property string closeWord
    property string label
    signal opened()
    signal closed()

    readonly property bool lifted: Rules.both(Rules.not_(row.isNext), Rules.either(hover.hovered, row.activeFocus))

    height: row.look.rowHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: row.label
    Keys.onReturnPressed: row.opened()

    Rectangle {
        anchors.fill: parent
        radius: row.look.rowRadius
        color: Rules.pickColor(row.isNext, row.look.nextFill, row.look.rowFill)
        opacity: Rules.pickNumber(Rules.either(row.lifted, row.isNext), 1, 0)
    }
    Rectangle {
        visible: row.missed
        x: 0
        y: row.look.markInset
        width: row.look.markWidth
        height: row.height - row.look.markInset - row.look.markInset
        radius: row.look.markWidth
        color: row.look.amber
        Accessible.ignored: true
    }
    Text {
        id: timeText
        x: row.look.rowInset
        anchors.verticalCenter: parent.verticalCenter
        width: row.look.timeWidth
        text: row.time
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: row.look.timeFont
        color: row.ink
    }
    Column {
        anchors.left: timeText.right
        anchors.right: done.left
        anchors.rightMargin: row.look.rowInset
        anchors.verticalCenter: parent.verticalCenter
        Text {
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: row.look.titleFont
            color: row.look.primary
        }
        Text {
            width: parent.width
            visible: row.hasMeta
            text: row.meta
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: row.look.metaFont
            color: row.look.tertiary
        }
    }
    DoneCheck {
        id: done
        anchors.right: parent.right
        anchors.rightMargin: row.look.rowInset
        anchors.verticalCenter: parent.verticalCenter
        opacity: Rules.pickNumber(Rules.either(row.lifted, row.isNext), 1, 0)
        label: row.closeWord
        onActivated: row.closed()
    }
    HoverHandler { id: hover }
    TapHandler { onTapped: row.opened() }
}
