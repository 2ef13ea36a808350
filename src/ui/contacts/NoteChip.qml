// One note as a chip: a saved note, or a suggestion in violet with the product mark; the remove
// badge shows and takes clicks only while the chip is hovered.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

RowItem {
    id: chip

    property string noteId
    property string text
    property bool suggested: false
    property string spoken
    property string removeName
    property string tip
    property var actions: []
    // Gone from the list: it plays its leave (a fade while shrinking to 98 %, a plain fade under
    // reduce motion) where it stood, then reports it is gone.
    property bool leaving: false
    readonly property bool hovered: look.hovered(pointer.hovered, chip.DesignEnvironment.forceHover)

    signal keepRequested()
    signal removeRequested()
    signal acted(int index)
    signal gone()

    // The unwrapped text decides the ideal width; given less, the text wraps.
    implicitWidth: Rules.pickNumber(chip.suggested, look.chipMark + look.chipGap, 0) + label.implicitWidth + look.chipInsetsH
    implicitHeight: content.implicitHeight + look.chipInsetsV
    sentence: chip.spoken
    actionTitles: chip.actions
    // A click on a suggestion keeps it.
    opens: chip.suggested
    onOpened: chip.keepRequested()
    onActionTriggered: (index) => chip.acted(index)

    NotesLook {
        id: look
    }
    TransitionLook {
        id: coming
        item: chip
        kind: look.appear
        shown: true
    }
    // The chips slide, come and go with the gentle preset when the list changes: in with the
    // kit's appear, a fade while growing from 98 % (a plain fade under reduce motion).
    Behavior on x {
        NumberAnimation {
            duration: Design.motionDuration(look.gentle, chip.DesignEnvironment.reduceMotion)
            easing: Design.motionEasing(look.gentle, chip.DesignEnvironment.reduceMotion)
        }
    }
    Behavior on y {
        NumberAnimation {
            duration: Design.motionDuration(look.gentle, chip.DesignEnvironment.reduceMotion)
            easing: Design.motionEasing(look.gentle, chip.DesignEnvironment.reduceMotion)
        }
    }
    NumberAnimation on opacity {
        from: 0
        to: 1
        duration: Design.motionDuration(look.gentle, chip.DesignEnvironment.reduceMotion)
        easing: Design.motionEasing(look.gentle, chip.DesignEnvironment.reduceMotion)
    }
    NumberAnimation on scale {
        from: coming.insertScale
        to: 1
        duration: Design.motionDuration(look.gentle, chip.DesignEnvironment.reduceMotion)
        easing: Design.motionEasing(look.gentle, chip.DesignEnvironment.reduceMotion)
    }

    ParallelAnimation {
        running: chip.leaving
        onFinished: chip.gone()
        NumberAnimation {
            target: chip
            property: "opacity"
            to: 0
            duration: Design.motionDuration(look.gentle, chip.DesignEnvironment.reduceMotion)
            easing: Design.motionEasing(look.gentle, chip.DesignEnvironment.reduceMotion)
        }
        NumberAnimation {
            target: chip
            property: "scale"
            to: coming.removalScale
            duration: Design.motionDuration(look.gentle, chip.DesignEnvironment.reduceMotion)
            easing: Design.motionEasing(look.gentle, chip.DesignEnvironment.reduceMotion)
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: look.chipRadius
        color: look.chipFill(chip.suggested, chip.hovered)
        Behavior on color { ColorAnimation { duration: look.hoverMs; easing.type: Easing.OutQuad } }
    }
    FocusRing {
        shapeRadius: look.chipRadius
    }
    Row {
        id: content
        x: look.chipPadH
        y: look.chipPadV
        spacing: look.chipGap
        VornMark {
            objectName: "suggestionMark"
            y: label.baselineOffset - look.chipMarkRise
            visible: chip.suggested
            size: look.chipMark
            mood: look.idle
            Accessible.ignored: true
        }
        Text {
            id: label
            objectName: "chipText"
            width: Math.min(label.implicitWidth, chip.width - look.chipInsetsH)
            text: chip.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Design.callout
            color: look.ink(chip.suggested)
        }
    }
    HoverHandler {
        id: pointer
    }
    TooltipTip {
        item: chip
        text: chip.tip
        hovering: pointer.hovered
    }
    // The badge is a kit pressable with its tip below it, "Not this one" or "Remove"; it is hidden
    // from accessibility (the chip offers the same action by name).
    VornPressable {
        id: badge
        objectName: "badge"
        x: chip.width - badge.width + look.badgeOffset
        y: -look.badgeOffset
        width: look.badgeSize
        height: look.badgeSize
        ringRadius: look.badgeRadius
        opacity: look.actionOpacity(chip.hovered)
        visible: chip.hovered
        text: chip.removeName
        onClicked: chip.removeRequested()
        Behavior on opacity { NumberAnimation { duration: look.hoverMs; easing.type: Easing.OutQuad } }
        Accessible.ignored: true
        Rectangle {
            anchors.fill: parent
            radius: look.badgeRadius
            color: Design.solidSurface
        }
        Symbol {
            anchors.centerIn: parent
            name: look.xmark
            size: look.badgeSymbol
            weight: look.heavy
            color: Design.primary
        }
        TooltipTip {
            item: badge
            text: chip.removeName
            hovering: badge.hovering
        }
    }
}
