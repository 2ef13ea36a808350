// The thumbs of an answer: pressing the chosen one clears the rating.
import QtQuick
import Vorn.Design
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Row {
    id: buttons

    required property TurnViewModel turn

    // The same two thumbs whatever the rating, so each says when it turns.
    Repeater {
        model: buttons.turn.thumbs.length
        VornPressable {
            id: thumb
            required property int index
            readonly property var modelData: buttons.turn.thumbs[thumb.index]
            objectName: thumb.modelData.symbol
            width: buttons.turn.look.thumbWidth
            height: buttons.turn.look.thumbHeight
            text: thumb.modelData.words
            // A toggle: a check box, checked while it is the chosen rating.
            spokenRole: Accessible.CheckBox
            spokenChecked: thumb.modelData.chosen
            Accessible.selected: thumb.modelData.chosen
            onClicked: buttons.turn.rate(thumb.index)
            Symbol {
                anchors.centerIn: parent
                name: thumb.modelData.symbol
                size: buttons.turn.look.thumbSize
                weight: thumb.modelData.weight
                color: buttons.turn.thumbColor(thumb.index, thumb.hovering)
                Behavior on color { ColorAnimation { duration: buttons.turn.look.hoverDuration; easing.type: Easing.OutQuad } }
            }
            TooltipTip {
                item: thumb
                text: thumb.modelData.words
                hovering: thumb.hovering
            }
        }
    }
}
