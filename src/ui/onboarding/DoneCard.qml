// A card of the done step: a header of symbol, title and trailing text over its content.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

VornPane {
    id: card

    property string title
    property string systemImage
    property string trailing
    default property alias content: body.data

    height: column.implicitHeight + 25
    radius: 18
    Accessible.role: Accessible.Grouping
    Accessible.name: card.title

    children: [
    Column {
        id: column
        x: 16
        y: 12
        width: card.width - 32
        spacing: 9
        Item {
            width: parent.width
            height: head.implicitHeight
            Row {
                id: head
                spacing: 6
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.systemImage
                    size: 12
                    weight: "medium"
                    color: Design.tertiary
                }
                Text {
                    textFormat: Text.PlainText
                    font: Design.captionEmphasis
                    color: Design.tertiary
                    text: card.title
                }
            }
            Text {
                anchors.right: parent.right
                textFormat: Text.PlainText
                font: Design.caption
                color: Design.tertiary
                text: card.trailing
            }
        }
        Column {
            id: body
            width: parent.width
        }
    }
    ]
}
