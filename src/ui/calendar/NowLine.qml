import QtQuick
import Vorn.Design
import Vorn.Calendar

// The current time across the agenda: the time in the rows' time column, a coral dot and a
// faint coral line to the end.
Item {
    id: line

    property string time
    property string label

    implicitHeight: metrics.nowHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: line.label

    AgendaLook { id: metrics }

    DigitText {
        id: timeText
        objectName: "nowTime"
        x: metrics.padding
        width: metrics.timeWidth
        anchors.verticalCenter: parent.verticalCenter
        text: line.time
        font: Design.captionEmphasis
        color: Design.coral
        Accessible.ignored: true
    }
    Rectangle {
        id: dot
        x: timeText.x + metrics.timeWidth + metrics.spacing
        anchors.verticalCenter: parent.verticalCenter
        width: metrics.nowDot
        height: metrics.nowDot
        radius: metrics.nowDot
        color: Design.coral
    }
    Rectangle {
        x: dot.x + dot.width + metrics.spacing
        width: line.width - x - metrics.padding
        anchors.verticalCenter: parent.verticalCenter
        height: 1
        opacity: metrics.nowLineOpacity
        color: Design.coral
    }
}
