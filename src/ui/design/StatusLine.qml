// A one-line status: the mascot in a mood, a short text and, with a remedy, a quiet button.
import QtQuick
import Vorn.Design

Row {
    id: root

    property alias text: label.text
    property alias mood: mark.mood
    property string fixTitle
    property alias offersFix: look.hasFix
    signal fix()

    StatusLineLook { id: look; hasFixTitle: root.fixTitle.length }

    height: look.height
    spacing: look.spacing
    Accessible.role: Accessible.Grouping
    Accessible.name: root.text

    ZuduviFigure {
        id: mark
        anchors.verticalCenter: parent.verticalCenter
        width: look.markSize
        height: look.markSize
        size: look.markSize
        Accessible.ignored: true
    }
    Text {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: look.font
        color: look.color
    }
    VornButton {
        visible: look.showsFix
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: look.fixPull
        title: root.fixTitle
        variant: look.quietVariant
        tone: look.primaryTone
        onClicked: root.fix()
    }
}
