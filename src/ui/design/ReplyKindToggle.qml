// The round button switching a reply between a reply quoting the staged message and a new one.
import QtQuick
import Vorn.Design

VornPressable {
    id: root

    property alias quote: look.quote
    property alias whose: look.whose
    // The caller keeps the choice: the click hands it the other kind.
    signal quoteToggled(bool quote)

    ReplyKindLook {
        id: look
        hovering: root.hovering
        onFlipped: root.quoteToggled(look.quote)
    }

    text: look.label
    hint: look.hint
    ringRadius: look.side
    implicitWidth: look.side
    implicitHeight: look.side
    onClicked: look.flip()

    Rectangle {
        anchors.fill: parent
        radius: look.side
        color: look.circle
    }
    Symbol {
        anchors.fill: parent
        name: look.symbol
        size: look.symbolSize
        weight: look.symbolWeight
        color: look.ink
    }
    TooltipTip {
        item: root
        text: look.tooltip
        hovering: root.hovering
    }
}
