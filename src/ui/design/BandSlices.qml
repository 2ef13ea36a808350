import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A light band through `content` without a shader pass: slices of it a point wide side by side,
// each as strong as the band's gradient (clear, full at `middle` of its width, clear) at its own
// middle, so the band ramps smoothly.
//   BandSlices { anchors.fill: parent; at: look.bandX; bandWidth: look.bandWidth; content: brightText }
Item {
    id: slices

    property real at: 0
    property real bandWidth: 0
    property real middle: 0
    property Component content
    readonly property int count: Rules.bandSliceCount(slices.bandWidth)

    Accessible.ignored: true

    Repeater {
        model: slices.count
        Item {
            id: slice
            required property int index
            x: slices.at + slice.index * slices.bandWidth / slices.count
            width: slices.bandWidth / slices.count
            height: slices.height
            clip: true
            opacity: Rules.bandSliceStrength(slice.index, slices.count, slices.middle)
            Loader {
                x: -slice.x
                width: slices.width
                height: slices.height
                sourceComponent: slices.content
            }
        }
    }
}
