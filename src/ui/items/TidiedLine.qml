// What the assistant tidied away: the count, See or Hide, Undo and "Put this away"; after a
// put-back its count alone; the refusal line when the put-back failed; the tidied loops while
// seeing. It leaves with the kit's leave transition on the snappy motion (a plain fade under
// reduce motion); the room it takes closes up at once, as the kit's transitions do.
import QtQuick
import Vorn.Design
import Vorn.Items
import Vorn.Reminders
// The Qt 6.4 linter does not resolve the list's id inside its repeater's rows.
// qmllint disable unqualified

VornTransition {
    id: line

    required property TidiedLineModel line

    implicitHeight: body.implicitHeight * line.line.room
    shown: line.line.visible
    kind: "leave"
    motion: "snappy"

    Column {
    id: body
    objectName: "tidiedBody"
    width: line.width
    spacing: 4
    leftPadding: 6
    rightPadding: 6
    Accessible.role: Accessible.Grouping

    Item {
        width: body.width - body.leftPadding - body.rightPadding
        height: main.implicitHeight

    Row {
        id: main
        spacing: 2

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            width: implicitWidth + 4
            horizontalAlignment: Text.AlignLeft
            name: "sparkles"
            size: 11
            weight: "medium"
            color: Design.violetInk
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: line.line.text
            textFormat: Text.PlainText
            font: Design.callout
            color: Design.secondary
        }
        VornButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: line.line.showsSeeAndUndo
            title: line.line.seeTitle
            variant: "quiet"
            tone: "secondary"
            onClicked: line.line.toggleSeeing()
        }
        VornButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: line.line.showsSeeAndUndo
            enabled: line.line.undoEnabled
            title: line.line.undoTitle
            variant: "quiet"
            tone: "primary"
            onClicked: line.line.undo()
        }
    }
    VornButton {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        title: line.line.awayTitle
        systemImage: "xmark"
        variant: "icon"
        diameter: 24
        onClicked: line.line.dismiss()
    }
    }
    RefusalLine {
        width: body.width - body.leftPadding - body.rightPadding
        visible: line.line.showsRefusal
        text: line.line.refusal
    }
    // The list comes in and goes with the kit's appear transition on the snappy motion (a plain
    // fade under reduce motion); its room opens and closes at once.
    VornTransition {
        objectName: "tidiedList"
        width: body.width - body.leftPadding - body.rightPadding
        implicitHeight: listPane.height * line.line.listRoom
        shown: line.line.showsList
        kind: "appear"
        motion: "snappy"
        VornPane {
            id: listPane
            width: body.width - body.leftPadding - body.rightPadding
            height: list.implicitHeight + 20
            radius: 12
            Column {
                id: list
                x: 12
                y: 10
                width: parent.width - 24
                spacing: 6
                Repeater {
                    model: line.line.items
                    Row {
                        id: entry
                        required property var modelData
                        spacing: 6
                        width: list.width
                        Text {
                            visible: entry.modelData.hasChatName
                            text: entry.modelData.chatName
                            textFormat: Text.PlainText
                            font.family: Design.callout.family
                            font.pointSize: Design.callout.pointSize
                            font.weight: Font.Medium
                            color: Design.primary
                        }
                        Text {
                            width: list.width
                            text: entry.modelData.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Design.callout
                            color: Design.secondary
                        }
                    }
                }
            }
        }
    }
}
}
