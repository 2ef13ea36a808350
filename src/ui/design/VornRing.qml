import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The ring emblem at a height; decorative.
Image {
    id: ring

    property real ringHeight: 20

    height: ring.ringHeight
    width: ring.ringHeight
    source: Rules.imageUrl("VornRing")
    sourceSize: Qt.size(2 * ring.ringHeight, 2 * ring.ringHeight)
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
