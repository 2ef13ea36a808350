// One free time of the card's slot picker: a capsule of its words, violet with white semibold
// words while chosen, faintly lit under the pointer otherwise; a kit pressable.
import QtQuick
import Vorn.Design
import Vorn.Items
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

VornPressable {
    id: chip

    required property ItemCardViewModel card
    property string words
    property bool chosen: false
    readonly property int duration: Design.motionDuration(chip.card.metrics.chipMotion, chip.DesignEnvironment.reduceMotion)
    readonly property var easing: Design.motionEasing(chip.card.metrics.chipMotion, chip.DesignEnvironment.reduceMotion)

    signal chose()

    implicitWidth: label.implicitWidth + chip.card.metrics.chipPadX + chip.card.metrics.chipPadX
    implicitHeight: label.implicitHeight + chip.card.metrics.chipPadY + chip.card.metrics.chipPadY
    ringRadius: chip.height
    text: chip.words
    // One choice of several: a radio button, checked while chosen.
    spokenRole: Accessible.RadioButton
    spokenChecked: chip.chosen
    Accessible.selected: chip.chosen
    onClicked: chip.chose()

    // The pointer's faint fill changes at once; the chosen violet eases over it on the quick
    // preset (the reduced ease under reduce motion).
    Rectangle {
        objectName: "slotFill"
        anchors.fill: parent
        radius: chip.height
        color: chip.card.chipFill(false, chip.hovering)
    }
    Rectangle {
        objectName: "slotChosen"
        anchors.fill: parent
        radius: chip.height
        color: chip.card.chipFill(true, false)
        opacity: Rules.pickNumber(chip.chosen, 1, 0)
        Behavior on opacity { NumberAnimation { duration: chip.duration; easing: chip.easing } }
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: chip.words
        textFormat: Text.PlainText
        font: chip.card.chipFont(chip.chosen)
        color: chip.card.chipText(chip.chosen)
        Behavior on color { ColorAnimation { duration: chip.duration; easing: chip.easing } }
    }
}
