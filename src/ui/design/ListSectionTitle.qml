import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The small heading line of a group, with its count.
Item {
    id: heading

    property string title
    property int count: 0

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 16

    Row {
        id: row
        x: 10
        y: 12
        spacing: 6
        Text {
            text: heading.title
            textFormat: Text.PlainText
            font: Design.footnote
            color: Design.tertiary
            Accessible.role: Accessible.Heading
            Accessible.name: heading.title
        }
        Count {
            value: heading.count
            noun: Design.itemsNoun
            font: Design.footnote
        }
    }
}
