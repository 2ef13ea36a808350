import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// One row of the kit's popup menu: a kit pressable with a leading mark (a symbol by name, or the
// caller's own content `leadingWidth` wide), a title with an optional detail line, and a check
// mark at the trailing edge while `marked`. Lit under the pointer and while focused.
VornPressable {
    id: row

    property string title
    property string detail
    property string systemImage
    property bool marked: false
    property real leadingWidth: 0
    default property alias leading: lead.data
    readonly property real markRoom: Rules.pickNumber(Rules.either(Rules.present(row.systemImage), Rules.showing(row.leadingWidth)),
                                                      Math.max(row.leadingWidth, 12) + 8, 0)

    implicitWidth: 10 + row.markRoom + Math.max(titleLine.implicitWidth, detailLine.implicitWidth) + 36
    implicitHeight: Rules.pickNumber(Rules.present(row.detail), 40, 28)
    text: row.title
    ringRadius: 8
    spokenRole: Accessible.MenuItem
    spokenChecked: row.marked

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Rules.pickColor(row.lifted, Design.hoverFill, Design.clear)
    }
    Item {
        id: lead
        x: 10
        width: row.leadingWidth
        height: row.height
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            visible: Rules.present(row.systemImage)
            name: row.systemImage
            size: 12
            weight: "medium"
            color: Design.secondary
            Accessible.ignored: true
        }
    }
    Column {
        x: 10 + row.markRoom
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - x - 36
        Text {
            id: titleLine
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Design.body
            color: Design.primary
            Accessible.ignored: true
        }
        Text {
            id: detailLine
            width: parent.width
            visible: Rules.present(row.detail)
            text: row.detail
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Design.caption
            color: Design.secondary
            Accessible.ignored: true
        }
    }
    Symbol {
        objectName: "menuCheck"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: row.marked
        name: "checkmark"
        size: 12
        weight: "semibold"
        color: Design.primary
    }
}
