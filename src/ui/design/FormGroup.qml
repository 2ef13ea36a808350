import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A titled block of a form, its content on a pane or as given.
Column {
    id: group

    property string title
    property string detail
    property bool onPane: true
    default property alias content: body.data

    spacing: 8

    Column {
        x: 4
        width: group.width - 8
        spacing: 3
        visible: Rules.either(Rules.present(group.title), Rules.present(group.detail))
        Text {
            visible: Rules.present(group.title)
            text: group.title
            textFormat: Text.PlainText
            font: Design.captionEmphasis
            color: Design.secondary
            Accessible.role: Accessible.Heading
            Accessible.name: group.title
        }
        Text {
            width: parent.width
            visible: Rules.present(group.detail)
            text: group.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Design.callout
            color: Design.secondary
        }
    }
    Item {
        width: group.width
        height: body.height + Rules.pickNumber(group.onPane, 12, 0)
        VornPane {
            anchors.fill: parent
            visible: group.onPane
        }
        Column {
            id: body
            x: Rules.pickNumber(group.onPane, 14, 0)
            y: Rules.pickNumber(group.onPane, 6, 0)
            width: group.width - 2 * x
        }
    }
}
