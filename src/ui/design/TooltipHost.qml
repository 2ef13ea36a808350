import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// Draws the hover tips of everything below it; placed once over a window's root content.
Item {
    id: host

    default property alias content: holder.data
    // The host's list of shown tips: `leaveAll()` when a layer opens over the content.
    readonly property alias requests: shownTips

    DesignEnvironment.tooltipHost: shownTips

    TooltipRequests {
        id: shownTips
        host: host
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    Repeater {
        model: shownTips.model
        delegate: TooltipLabel {
            required property string text
            required property real targetX
            required property real targetY
            required property real targetWidth
            required property real targetHeight
            required property bool edgeTop
            required property bool shown
            readonly property var place: shownTips.place(targetX, targetY, targetWidth, targetHeight, edgeTop,
                                                          implicitWidth, implicitHeight)
            x: place.x
            y: place.y
            label: text
            showing: shown
            requests: shownTips
        }
    }
}
