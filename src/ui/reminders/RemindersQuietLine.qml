import QtQuick
import Vorn.Design
import Vorn.Reminders

// What an empty reminders column says: skeleton rows while loading (or while the service starts),
// the bell with "No reminders as of now.", or the failure with "Try again".
Item {
    id: root

    required property RemindersAgendaViewModel agenda
    readonly property RemindersAgendaLook look: root.agenda.look

    Skeleton {
        width: parent.width
        y: root.look.quietSpacing
        visible: root.agenda.quietSkeleton
        kind: root.look.skeletonKindName
        count: root.look.skeletonRows
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - root.look.rowInset - root.look.rowInset
        visible: root.agenda.quietLine
        spacing: root.look.quietSpacing
        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.agenda.quietEmpty
            name: root.look.bellName
            size: root.look.bellSize
            color: root.look.tertiary
            Accessible.ignored: true
        }
        Text {
            width: parent.width
            text: root.agenda.quietText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: root.look.quietFont
            color: root.look.tertiary
        }
        VornButton {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.agenda.quietFailure
            title: root.agenda.retryTitle
            variant: root.look.quietName
            tone: root.look.primaryToneName
            onClicked: root.agenda.retry()
        }
    }
}
