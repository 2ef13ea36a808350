import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A Google account's colour dot.
Rectangle {
    id: dot

    property int colorIndex: 0
    property real size: 8

    width: dot.size
    height: dot.size
    radius: dot.size / 2
    color: Rules.accountTint(dot.colorIndex)
    Accessible.ignored: true
}
