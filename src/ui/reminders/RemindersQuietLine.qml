import QtQuick
import Vorn.Design
import Vorn.Reminders

// What an empty reminders list says: skeleton rows while loading (or while the service starts),
// the bell with "No reminders as of now.", or the failure with "Try again".
Item {
    id: root

    required property RemindersAgendaLook look
    property bool skeleton: false
    property bool line: false
    property bool empty: false
    property bool failure: false
    property string text
    property string retryTitle
    signal retry()

    Skeleton {
        width: parent.width
        y: root.look.quietSpacing
        visible: root.skeleton
        kind: root.look.skeletonKindName
        count: root.look.skeletonRows
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - root.look.rowInset - root.look.rowInset
        visible: root.line
        spacing: root.look.quietSpacing
        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.empty
            name: root.look.bellName
            size: root.look.bellSize
            color: root.look.tertiary
            Accessible.ignored: true
        }
        Text {
            width: parent.width
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: root.look.quietFont
            color: root.look.tertiary
        }
        // "Try again" is made only after a failure.
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.failure
            active: root.failure
            sourceComponent: VornButton {
                // qmllint disable unqualified
                title: root.retryTitle
                variant: root.look.quietName
                tone: root.look.primaryToneName
                onClicked: root.retry()
            }
        }
    }
}
