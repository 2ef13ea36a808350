import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The hairline between rows.
Rectangle {
    implicitWidth: 320
    height: 1
    color: Design.divider
    Accessible.ignored: true
}
