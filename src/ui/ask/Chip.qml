import QtQuick
import Vorn.Design
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A mode chip: the mode's symbol and title in a pill, selected or not, with an optional remove
// control over its trailing edge. Focus shows as the lift and the ring.
VornPressable {
    id: chip

    required property string mode
    property bool selected: false
    property bool showsTitle: true
    property bool removable: false

    signal removeRequested()

    implicitWidth: Rules.pickNumber(look.fixedWidth, look.width, look.leading + label.implicitWidth + look.trailing)
    implicitHeight: look.height
    opacity: look.opacity
    scale: look.scale
    text: look.title
    hint: look.hint
    ringRadius: look.radius
    Accessible.selected: chip.selected
    Accessible.selectable: true

    ChipLook {
        id: look
        mode: chip.mode
        selected: chip.selected
        iconOnly: Rules.not_(chip.showsTitle)
        hasRemove: chip.removable
        focused: chip.focusShown
        pressed: chip.pressed
        enabled: chip.enabled
        hovering: chip.hovering
        backdrop: chip.DesignEnvironment.backdrop
        forceHover: chip.DesignEnvironment.forceHover
        reduceMotion: chip.DesignEnvironment.reduceMotion
    }
    TooltipTip {
        item: chip
        text: look.tooltip
        hovering: chip.hovering
    }

    background: Rectangle {
        radius: look.radius
        color: look.fill
        Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } }
    }

    contentItem: Item {
        Row {
            id: label
            x: Rules.pickNumber(look.fixedWidth, (parent.width - label.implicitWidth) / 2, look.leading)
            anchors.verticalCenter: parent.verticalCenter
            spacing: look.spacing
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: look.symbol
                size: look.symbolPoints
                weight: look.symbolWeight
                color: look.foreground
                Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: chip.showsTitle
                text: look.title
                textFormat: Text.PlainText
                font: Design.control
                color: look.foreground
                elide: Text.ElideNone
                maximumLineCount: 1
                Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } }
            }
        }
    }

    // The remove control over the trailing edge.
    VornPressable {
        id: remove
        objectName: "chipRemove"
        visible: chip.removable
        anchors.right: parent.right
        anchors.rightMargin: look.removeInset
        anchors.verticalCenter: parent.verticalCenter
        width: look.removeWidth
        height: look.removeHeight
        text: look.removeLabel
        onClicked: chip.removeRequested()
        contentItem: Symbol {
            name: look.removeSymbol
            size: look.removeSymbolPoints
            weight: "bold"
            color: look.removeColor
        }
    }
}
