// One note of the notes page: its text, and its round actions while the row is hovered.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

RowItem {
    id: row

    property string text
    property bool suggested: false
    property string spoken
    property string removeName
    property string keepTitle
    property var actions: []
    readonly property bool hovered: look.hovered(pointer.hovered, row.DesignEnvironment.forceHover)

    signal keepRequested()
    signal removeRequested()
    signal acted(int index)

    implicitHeight: Math.max(look.rowMinHeight, label.implicitHeight)
    sentence: row.spoken
    actionTitles: row.actions
    onActionTriggered: (index) => row.acted(index)

    NotesLook {
        id: look
    }
    HoverHandler {
        id: pointer
    }
    Text {
        id: label
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.rightMargin: look.rowGap
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: look.rowLines
        elide: Text.ElideRight
        font: Design.body
        color: look.ink(row.suggested)
    }
    Row {
        id: buttons
        objectName: "actions"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: look.actionsGap
        opacity: look.actionOpacity(row.hovered)
        visible: row.hovered
        Behavior on opacity { NumberAnimation { duration: look.hoverMs; easing.type: Easing.OutQuad } }
        RoundAction {
            objectName: "keep"
            visible: row.suggested
            systemImage: look.checkmark
            help: row.keepTitle
            keeps: true
            onActivated: row.keepRequested()
        }
        RoundAction {
            objectName: "remove"
            systemImage: look.xmark
            help: row.removeName
            onActivated: row.removeRequested()
        }
    }
}
