// A step's error sentence: secondary, centred, at most 360 points wide; fades in and out.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Text {
    id: line

    width: Math.min(line.implicitWidth, 360)
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignHCenter
    font: Design.callout
    color: Design.secondary
    Accessible.role: Accessible.StaticText
    Accessible.name: line.text
    Behavior on opacity { NumberAnimation { duration: Design.motionDuration("quick", line.DesignEnvironment.reduceMotion) } }
}
