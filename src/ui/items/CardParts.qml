// A stack of the card's parts on the card's motion (the snappy spring, the reduced ease under
// reduce motion): a part shown fades in, and a part moved, by one shown or hidden or by one above
// that grew or shrank, slides to its place.
import QtQuick
import Vorn.Design
import Vorn.Items
// The Qt 6.4 linter knows no QtQuick value types.
// qmllint disable type

Column {
    id: parts

    required property ItemCardViewModel card
    readonly property int motionDuration: Design.motionDuration(parts.card.metrics.snappy, DesignEnvironment.reduceMotion)
    readonly property var motionEasing: Design.motionEasing(parts.card.metrics.snappy, DesignEnvironment.reduceMotion)

    move: Transition {
        NumberAnimation { properties: "y"; duration: parts.motionDuration; easing: parts.motionEasing }
    }
    add: Transition {
        NumberAnimation { properties: "opacity"; from: 0; to: 1; duration: parts.motionDuration; easing: parts.motionEasing }
    }
}
