// The round button switching a reply between a reply quoting the staged message and a new one.
import QtQuick
import Vorn.Design

Item {
    id: root

    property alias quote: look.quote
    property alias whose: look.whose
    // The caller keeps the choice: the click hands it the other kind.
    signal quoteToggled(bool quote)

    ReplyKindLook {
        id: look
        hovering: hover.hovered
        onFlipped: root.quoteToggled(look.quote)
    }

    implicitWidth: look.side
    implicitHeight: look.side
    Accessible.role: Accessible.Button
    Accessible.name: look.label
    Accessible.description: look.hint
    Accessible.onPressAction: look.flip()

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
    HoverHandler {
        id: hover
        cursorShape: look.cursor // qmllint disable type unqualified
    }
    TapHandler { onTapped: look.flip() }
    TooltipTip {
        item: root
        text: look.tooltip
        hovering: hover.hovered
    }
}
