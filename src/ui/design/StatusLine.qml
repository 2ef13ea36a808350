// A one-line status: the ring mark in a mood (turning while thinking), a short text cut at the
// tail when the line is given less room than it asks for, and, with a remedy, a quiet button.
import QtQuick
import Vorn.Design

Item {
    id: root

    property alias text: label.text
    property alias mood: mark.mood
    property string fixTitle
    property alias offersFix: look.hasFix
    property real topPadding: 0
    property real bottomPadding: 0
    readonly property real fixRoom: Rules.pickNumber(look.showsFix, look.spacing + look.fixPull + fix.implicitWidth, 0)
    signal fix()

    StatusLineLook { id: look; hasFixTitle: root.fixTitle.length }

    implicitWidth: mark.width + look.spacing + label.implicitWidth + root.fixRoom
    implicitHeight: look.height + root.topPadding + root.bottomPadding
    Accessible.role: Accessible.Grouping
    Accessible.name: root.text

    VornMark {
        id: mark
        objectName: "statusMark"
        y: root.topPadding + (look.height - mark.height) / 2
        size: look.markSize
    }
    Text {
        id: label
        objectName: "statusText"
        x: mark.width + look.spacing
        y: root.topPadding + (look.height - label.height) / 2
        width: Math.max(Math.min(label.implicitWidth, root.width - label.x - root.fixRoom), 0)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: look.font
        color: look.color
    }
    // The remedy's button is made only while it is offered.
    Loader {
        id: fix
        active: look.showsFix
        visible: look.showsFix
        x: label.x + label.width + look.spacing + look.fixPull
        y: root.topPadding + (look.height - fix.height) / 2
        sourceComponent: VornButton {
            // qmllint disable unqualified
            title: root.fixTitle
            variant: look.quietVariant
            tone: look.primaryTone
            onClicked: root.fix()
        }
    }
}
