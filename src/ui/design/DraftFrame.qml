import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// Text the assistant wrote for review, set apart in its violet frame under a small label.
Item {
    id: frame

    property string label
    default property alias content: body.data

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Design.draftFill
    }
    Column {
        id: column
        x: 14
        y: 12
        width: frame.width - 28
        spacing: 8
        Text {
            visible: Rules.present(frame.label)
            text: frame.label
            textFormat: Text.PlainText
            font: Design.footnote
            color: Design.violetInk
            Accessible.role: Accessible.Heading
            Accessible.name: frame.label
        }
        Column {
            id: body
            width: column.width
        }
    }
}
