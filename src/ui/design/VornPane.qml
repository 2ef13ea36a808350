import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The flat, quiet counterpart of glass: a rounded fill without blur or shadow.
Rectangle {
    radius: 16
    color: Design.paneFill
}
