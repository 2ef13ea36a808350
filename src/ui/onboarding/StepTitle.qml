// The title of an onboarding step: the large title, centred, a header for accessibility.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Text {
    id: title

    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    // The large title, tracked -0.4 points.
    font: Design.systemFontTracked(24, "semibold", -0.4)
    color: Design.primary
    Accessible.role: Accessible.Heading
    Accessible.name: title.text
}
