// The compose bar under the reply: Cancel and Send at the trailing edge.
import QtQuick
import Vorn.Design
import Vorn.Reminders

Item {
    id: bar

    required property ReminderCardViewModel card
    readonly property var metrics: bar.card.metrics
    readonly property var words: bar.card.words

    implicitHeight: buttons.implicitHeight

    Row {
        id: buttons
        anchors.right: parent.right
        spacing: bar.metrics.rowSpacing
        VornButton {
            title: bar.words.cancel
            variant: bar.metrics.quiet
            tone: bar.metrics.secondary
            onClicked: bar.card.showActions()
        }
        VornButton {
            objectName: "send"
            title: bar.words.send
            systemImage: bar.metrics.sendSymbol
            variant: bar.metrics.primary
            meaning: bar.metrics.vorn
            enabled: bar.card.canSend
            onClicked: bar.card.send()
        }
    }
}
